#include <QTest>
#include "fixture.h"
class KeyboardTest : public QObject { Q_OBJECT };
PLUMARO_GUI_TEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
