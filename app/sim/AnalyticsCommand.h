#pragma once
// vantrek-sim analytics: the reports waiting in the data folder's outbox.

namespace vt {

// Prints every report line, oldest first; damaged lines are skipped with a warning. 1 when an
// outbox file exists but cannot be read.
int printAnalyticsOutbox();

}  // namespace vt
