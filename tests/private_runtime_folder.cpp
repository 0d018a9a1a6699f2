// Linked into test programs that take the store's locks: before anything runs, XDG_RUNTIME_DIR names a
// fresh owner-only folder of the test's own, removed with what is in it when the program ends, so that
// no test writes into the user's runtime folder (or /tmp/plumaro-<uid>). A test that sets the variable
// itself still can.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "plumaro-test-runtime-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr)
            return; // the test then runs with the runtime folder it was given
        folder_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;
    ~PrivateRuntimeFolder() {
        if (folder_.empty() || ::getpid() != owner_)
            return; // a child made by fork() leaves it to its parent
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

private:
    std::filesystem::path folder_;
    pid_t owner_ = ::getpid();
};

const PrivateRuntimeFolder runtime_folder;

} // namespace
