#pragma once
// Two pieces of work of the evaluator's largest steps run side by side: the first on one of a few
// threads kept waiting for such work, the second on the calling thread, which then runs the first
// itself if no thread has taken it up yet. A busy machine thus never delays the work for want of a
// thread, and no thread is started per piece.

#include <functional>

namespace plumaro::assistant {

// Runs first and second and returns once both are done; side by side when `side_by_side`. An
// exception from either is thrown here once both are over.
void run_side_by_side(bool side_by_side, const std::function<void()>& first, const std::function<void()>& second);

} // namespace plumaro::assistant
