#pragma once
// Parts of the program that only some pupils use are built as modules of their own and loaded the first
// time they are needed: the progress chart (Qt Charts), the first pages of PDF files (Qt PDF, which brings
// Qt Network and Kerberos), the account archive (libarchive, OpenSSL) and calendar files (libical). A
// start then maps none of these libraries. Each module exports one function, its entry, which returns a
// table of plain function pointers (its header's `...Module` struct); the module is never unloaded.

#include <stdexcept>
#include <string>

class QString;

namespace plumaro {

// A module that is missing or does not load: what() says which and why (for the diagnostic line).
class ModuleMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads the module file `file` (its name, "libplumaro_pdf.so") from the program's own folder of libraries
// (beside the installed program, also once unpacked elsewhere), else from the build tree, and returns
// the address of its entry `entry`, for the caller to call as the entry's own type. Throws ModuleMissing.
// Safe from any thread.
void* load_program_module(const char* file, const char* entry);

// For tests: modules are looked for in `folder` alone until it is called again with an empty folder (the
// usual places). A module loaded before stays loaded.
void look_for_program_modules_in(const QString& folder);

// The table a module's entry returns: `Entry` is `const Table* (*)()`.
template <class Table> const Table& program_module(const char* file, const char* entry) {
    using Entry = const Table* (*)();
    const Table* table = reinterpret_cast<Entry>(load_program_module(file, entry))();
    if (table == nullptr)
        throw ModuleMissing(std::string("the module ") + file + " gives no functions");
    return *table;
}

} // namespace plumaro
