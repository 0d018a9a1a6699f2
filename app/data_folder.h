#pragma once
// The data folder of the run: ~/Documents/Plumaro (or the folder a test chooses), created when missing
// as long as the home folder exists, and whether it can be used. Nothing is ever made outside it: a
// missing home folder is not created.

#include <filesystem>
#include <optional>

#include <QString>

namespace plumaro {

struct DataFolder {
    std::filesystem::path path;     // empty when no home folder is known at all
    std::optional<QString> problem; // why it cannot be used, as a French sentence; nothing when usable
};

// Finds the data folder (`chosen` overrides the default), creates it when missing and tightens it to
// owner-only when it belongs to this user.
DataFolder prepare_data_folder(const std::optional<std::filesystem::path>& chosen);

// The dialog shown at start when the data folder cannot be used: where it should be and why not.
QString unusable_data_folder_text(const DataFolder& folder);

} // namespace plumaro
