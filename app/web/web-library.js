// JavaScript that SDL2's Emscripten back end calls and that the link must keep (emscripten's own
// SDL2 port asks for the same two).
mergeInto(LibraryManager.library, {
  vantrek_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  vantrek_keep_sdl_helpers: function () {},
});
