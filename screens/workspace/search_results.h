#pragma once
// The rows of the search screen: every file whose name matches, with its subject. Like the subject
// folder screen's list, it has the height of all its rows but holds widgets only for those in sight of
// its scroll area, so that 100,000 results cost no more to show than twenty.
//
// Each row (objectName "searchRow", properties "entryName" and "subjectName", the stored name) holds the
// label "searchEntryLabel", the button "searchSubjectButton" showing the subject's display name, which
// opens the subject's screen, and "openButton".

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace plumaro::workspace {

struct SubjectPlace;

struct FoundFile {
    std::shared_ptr<const SubjectPlace> place; // the subject's folder, held open since it was listed
    std::filesystem::path name;                // the entry in it
    QString shown;                             // its name as the label shows it
    std::string subject;                       // the subject's stored name
    QString subject_shown;                     // and its display name
};

class SearchResults final : public QWidget {
public:
    using Action = std::function<void(const FoundFile& file)>;

    static constexpr int row_height = 32;
    static constexpr int row_gap = 2; // above and below each row
    static constexpr int row_pitch = row_height + 2 * row_gap;

    SearchResults(QScrollArea* scroll, std::vector<FoundFile> files, Action open, Action show_subject,
                  QWidget* parent);

    // Shows these files (positions in the list given at construction), in this order.
    void show_matches(std::vector<std::size_t> matches);
    std::size_t match_count() const { return matches_.size(); }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        QPushButton* subject = nullptr;
        std::size_t match = 0; // position in matches_
    };

    void show_rows_in_view();
    Row* take_row();
    void assign(Row& row, std::size_t match);
    void place(const Row& row);

    QScrollArea* scroll_ = nullptr;
    std::vector<FoundFile> files_;
    std::vector<std::size_t> matches_;
    Action open_;
    Action show_subject_;
    std::map<std::size_t, Row*> shown_; // by match
    std::vector<Row*> spare_;
    std::vector<std::unique_ptr<Row>> rows_;
};

} // namespace plumaro::workspace
