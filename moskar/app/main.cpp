// Moskar's entry point: the window, shown once its picture is found, and the
// event loop until it closes. No command line is read.
#include "moskar/core/MoskarSession.h"
#include "moskar/ui/MainFormUnit.h"
#include "widgets/AppLanguage.h"
#include "widgets/ModalMessageBox.h"
#include "widgets/SafeApplication.h"

int main(int argc, char* argv[]) {
    // Made before the application, so that an error it meets until its very
    // end can still be told in a box.
    tesmarin::ui::ModalMessageBox messages;
    tesmarin::ui::SafeApplication app(argc, argv);
    app.SetMessageSink(&messages);
    // The language the window starts in and saves at a switch; the file
    // dialogs and the boxes' buttons follow it.
    tesmarin::ui::AppLanguage language;
    // Desktops match the window to its menu entry (moskar.desktop) and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("moskar"));
    tesmarin::moskar::MoskarSession session(messages);
    // An error nothing handled is told in the window's language.
    app.SetLanguageSource([&session] { return session.Language(); });
    tesmarin::moskar::TMainForm form(session, messages,
                                     {.files = nullptr, .pictureDirs = {}, .language = &language});
    if (!form.PicturesFound())
        return 0;
    messages.SetOwner(&form);
    form.show();
    return app.exec();
}
