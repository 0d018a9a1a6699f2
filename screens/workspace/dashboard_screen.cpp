// The dashboard, subject folders, import and settings (being built).
#include "Plumaro.h"

namespace plumaro {

void Plumaro::show_dashboard() {
    clear_screen();
    set_screen_size(900, 900);
    make_resizable();
}
void Plumaro::open_subject(const std::string&) {}
void Plumaro::import_file() {}
void Plumaro::show_settings() {}
void Plumaro::rename_sub(std::size_t, const QString&) {}
void Plumaro::pick_color(std::size_t) {}
void Plumaro::del_sub(std::size_t, QWidget*) {}
void Plumaro::add_subject() {}

} // namespace plumaro
