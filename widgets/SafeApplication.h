// The windows' application object: an error that escapes an event handler
// (an exception no handler caught, out of memory among them) is told in a box
// instead of ending the program, and the event loop goes on with the state as
// the handler left it.
#pragma once

#include "model/MessageSink.h"
#include "model/Texts.h"

#include <QApplication>
#include <exception>
#include <functional>
#include <string>

namespace tesmarin::ui {

class SafeApplication : public QApplication {
public:
    /// A file-size limit then makes a write fail, so a save says so in its
    /// box instead of the program being stopped by the system.
    SafeApplication(int& argc, char** argv);

    /// Where the box goes; until one is given, the message goes to Qt's warnings.
    void SetMessageSink(MessageSink* messages) { m_messages = messages; }
    /// Where the box's language comes from; Hungarian until one is given.
    void SetLanguageSource(std::function<Lang()> language) { m_language = std::move(language); }

    /// Delivers the event as QApplication does; an exception thrown meanwhile
    /// shows the "Váratlan hiba: " box and the event counts as not handled.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowUnexpected(const std::string& what);

    MessageSink* m_messages = nullptr;
    std::function<Lang()> m_language;
};

/// What the box says of an exception: "Váratlan hiba: " and its message, in `lang`.
std::string UnexpectedErrorText(const std::exception_ptr& error, Lang lang = Lang::Hu);

} // namespace tesmarin::ui
