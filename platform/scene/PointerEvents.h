#pragma once
// Pointer press and release delivered to the behaviours of a widget's object.
namespace vt {

class GameObject;

void sendPointerDown(GameObject& widgetObject);
void sendPointerUp(GameObject& widgetObject);

}  // namespace vt
