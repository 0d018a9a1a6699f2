#pragma once
// The account archive behind "Sauvegarder mon compte" and "Restaurer un compte" (store/account_archive.h,
// libarchive and OpenSSL) is built into a module of its own (plumaro_account_zip), loaded the first time a
// backup is written or read: a start does without both libraries. The module holds its own copy of the
// store's code it uses; its file steps go through this program's test seam (store/file_seam.h).

#include <filesystem>
#include <memory>
#include <string>

#include "store/account_archive.h"
#include "store/file_seam.h"

namespace plumaro::workspace {

// What read_account_archive says, the checked archive shared (it is made and deleted in the module).
struct ArchiveRead {
    archive::Refusal refusal = archive::Refusal::none;
    bool cancelled = false;
    int error = 0;
    std::string detail;
    std::shared_ptr<archive::CheckedArchive> archive; // set when nothing was refused
};

// The functions of store/account_archive.h, as the module runs them.
struct AccountArchiveModule {
    archive::BackupResult (*write)(const std::filesystem::path& base, const store::UserTable& users,
                                   const std::string& name, const std::filesystem::path& destination,
                                   bool replace, const archive::Progress& progress);
    ArchiveRead (*read)(const std::filesystem::path& archive_file, const std::filesystem::path& base,
                        const archive::Progress& progress);
    archive::RestoreOutcome (*restore_new_account)(archive::CheckedArchive& archive,
                                                   const std::filesystem::path& base,
                                                   store::UserTable& users);
    archive::MergeReport (*merge_into_account)(archive::CheckedArchive& archive,
                                               const std::filesystem::path& base,
                                               const std::filesystem::path& user_dir);
    // The module's file steps ask `fault` (this program's store::injected_failure) first.
    void (*use_file_faults)(int (*fault)(store::FileStep, const std::filesystem::path&));
};

inline constexpr const char* account_archive_entry = "plumaro_account_archive_module";

// The module, loaded at the first call; throws ModuleMissing (app/program_modules.h) when it cannot be.
const AccountArchiveModule& account_archive_module();

} // namespace plumaro::workspace
