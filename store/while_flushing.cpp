#include "store/while_flushing.h"

#include <utility>

namespace plumaro::store {

namespace {

thread_local WhileFlushing* innermost = nullptr;

} // namespace

WhileFlushing::WhileFlushing(std::function<void()> work) : work_(std::move(work)), previous_(innermost) {
    innermost = this;
}

WhileFlushing::~WhileFlushing() {
    innermost = previous_;
}

void WhileFlushing::run() {
    if (started_)
        return;
    started_ = true;
    try {
        if (work_)
            work_();
        ran_ = true;
    } catch (...) {
        ran_ = false; // the caller does it after the save, as without the overlap
    }
}

WhileFlushing* WhileFlushing::current() {
    return innermost;
}

} // namespace plumaro::store
