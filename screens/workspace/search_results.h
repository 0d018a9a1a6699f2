#pragma once
// The rows of the search screen: every file whose name matches, with its subject (and the sub-folder it
// is in: "Histoire › Chapitre 3"). Like the subject
// folder screen's list, it holds widgets only for the rows in sight (RecycledRows), so that 100,000
// results cost no more to show than twenty.
//
// Each row (objectName "searchRow", properties "entryName" and "subjectName", the stored name) holds the
// label "searchEntryLabel", the button "searchSubjectButton" showing the subject's display name, which
// opens the subject's screen, and "openButton".

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "screens/workspace/recycled_rows.h"

class QLabel;
class QPushButton;

namespace plumaro::workspace {

struct SubjectPlace;

struct FoundFile {
    std::shared_ptr<const SubjectPlace> place; // the subject's folder, held open since it was listed
    std::filesystem::path name;                // the entry in it
    QString shown;                             // its name as the label shows it
    std::string subject;                       // the subject's stored name
    QString subject_shown;                     // and its display name, with the path of a sub-folder
    std::filesystem::path sub = {};            // the sub-folder of the subject's folder it is in
};

class SearchResults final : public RecycledRows {
public:
    using Action = std::function<void(const FoundFile& file)>;

    SearchResults(QScrollArea* scroll, std::vector<FoundFile> files, Action open, Action show_subject,
                  QWidget* parent);

    // Shows these files (positions in the list given at construction), in this order.
    void show_matches(std::vector<std::size_t> matches);
    std::size_t match_count() const { return matches_.size(); }

protected:
    std::unique_ptr<Row> make_row() override;
    void assign(Row& row) override;

private:
    struct ResultRow : Row {
        QLabel* label = nullptr;
        QPushButton* subject = nullptr;
    };

    std::vector<FoundFile> files_;
    std::vector<std::size_t> matches_;
    Action open_;
    Action show_subject_;
};

} // namespace plumaro::workspace
