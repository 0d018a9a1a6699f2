#pragma once
// The local data store: everything Plumaro keeps lives in ~/Documents/Plumaro.
//
//   users.json                 the account table (one object member per account, in creation order)
//   user_<name>/config.json    that account's subject tiles, in display order
//   user_<name>/notes.json     that account's grades, in the order entered
//   user_<name>/<subject>/     one folder per tile holding the pupil's imported files
//
// Data flows file -> read_* (parse, check the shape, keep damaged files aside) -> plain records in memory
// -> write_* (saved-file form, written whole to a temporary file and renamed into place). Expected
// outcomes (missing or damaged files, names that climb out of their folder) are return values; a file
// or folder that cannot be written throws std::runtime_error so that the caller stops at that step.
// Every write, flush and rename on the way goes through the tests' seam (file_seam.h). No Qt here.

// The sections, each in a header of its own (include the one you use):
#include "store/account_table.h"    // users.json in memory: UserTable, AccountChange
#include "store/atomic_file.h"      // write_file_atomically, sync_folder, create_folders
#include "store/data_folder_lock.h" // DataFolderLock, remove_interrupted_saves
#include "store/passwords.h"        // make_password_hash, spend_one_password_check
#include "store/paths.h"            // default_base_path, contained_path, user_folder
#include "store/records.h"          // SubjectTile, Grade, AccountRecord, Original, KeptElements
#include "store/saved_file_form.h"  // tiles_saved_form, grades_saved_form
#include "store/user_files.h"       // read_* and write_* of the account table and per-user files
