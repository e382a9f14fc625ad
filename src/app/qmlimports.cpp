// The static QML modules every host of the screens links: importing their plugins here makes
// the linker keep each module's type registration.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quillbay_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Quillbay_StatePlugin)
Q_IMPORT_QML_PLUGIN(Quillbay_CoversPlugin)
Q_IMPORT_QML_PLUGIN(Quillbay_TapePlugin)
Q_IMPORT_QML_PLUGIN(Quillbay_NewsPlugin)
Q_IMPORT_QML_PLUGIN(Quillbay_RentalPlugin)
Q_IMPORT_QML_PLUGIN(Quillbay_LandingPlugin)
Q_IMPORT_QML_PLUGIN(Quillbay_SetupPlugin)
