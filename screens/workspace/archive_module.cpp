// The plumaro_account_zip module (archive_module.h): the account archive's functions, as they are.
#include "screens/workspace/archive_module.h"

#include <utility>

namespace {

namespace archive = plumaro::archive;
namespace fs = std::filesystem;

// Copies the outcome field by field into the struct the program knows; the text and the archive
// are moved, as the outcome ends with this call.
plumaro::workspace::ArchiveRead read(const fs::path& archive_file, const fs::path& base,
                                     const archive::Progress& progress) {
    archive::ReadOutcome outcome = archive::read_account_archive(archive_file, base, progress);
    plumaro::workspace::ArchiveRead read;
    read.refusal = outcome.refusal;
    read.cancelled = outcome.cancelled;
    read.error = outcome.error;
    read.detail = std::move(outcome.detail);
    read.archive = std::move(outcome.archive); // deleted by this module's code, wherever the last copy goes
    return read;
}

archive::BackupResult write(const fs::path& base, const plumaro::store::UserTable& users,
                            const std::string& name, const fs::path& destination, bool replace,
                            const archive::Progress& progress) {
    return archive::write_account_archive(base, users, name, destination, replace, progress);
}

// Sets the hook in the module's own copy of the store code: set in the program alone, it would not
// reach the steps run here.
void use_file_faults(int (*fault)(plumaro::store::FileStep, const fs::path&)) {
    plumaro::store::set_file_fault(fault);
}

// Filled by position, so the order must follow the members of AccountArchiveModule.
const plumaro::workspace::AccountArchiveModule functions{&write, &read, &archive::restore_new_account,
                                                         &archive::merge_into_account, &use_file_faults};

} // namespace

// Unmangled and exported, so that the name in account_archive_entry finds it. The table is static:
// the pointer holds while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const plumaro::workspace::AccountArchiveModule*
plumaro_account_archive_module() {
    return &functions;
}
