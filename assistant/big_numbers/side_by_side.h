#pragma once
// Two pieces of work of the evaluator's largest steps run side by side: the first on one of a few
// threads kept waiting for such work, the second on the calling thread, which then runs the first
// itself if no thread has taken it up yet. A busy machine thus never delays the work for want of a
// thread, and no thread is started per piece.

#include <functional>

namespace plumaro::assistant {

// Runs first and second and returns once both are done; side by side when `side_by_side`. An
// exception from either is thrown here once both are over.
void run_side_by_side(bool side_by_side, const std::function<void()>& first,
                      const std::function<void()>& second);

// Hands work over to the first of those threads that is free, without waiting for it, and returns
// true; false, running nothing, when there is no such thread. Work still waiting when the program
// ends is dropped. It must not throw.
bool run_in_background(std::function<void()> work);

// Whether the machine seems to have cores to spare (its load below their number): work that costs
// more in all to be done sooner on more threads is worth it only then.
bool cores_to_spare();

} // namespace plumaro::assistant
