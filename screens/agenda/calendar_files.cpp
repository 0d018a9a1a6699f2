// "Importer un calendrier" and "Exporter le calendrier".
#include "Plumaro.h"
#include "agenda_screen.h"

namespace plumaro::agenda_screen {

void import_calendar(Plumaro& app) {
    app.platform().show_information(&app, QStringLiteral("Info"),
                                    QStringLiteral("L'import de calendrier n'est pas encore disponible."));
}

void export_calendar(Plumaro& app) {
    app.platform().show_information(&app, QStringLiteral("Info"),
                                    QStringLiteral("L'export de calendrier n'est pas encore disponible."));
}

} // namespace plumaro::agenda_screen
