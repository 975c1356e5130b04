#include "SafeApplication.h"

#include "model/Texts.h"

#include <QtGlobal>
#include <csignal>
#include <new>

namespace tesmarin::ui {

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowUnexpected(
            UnexpectedErrorText(std::current_exception(), m_language ? m_language() : Lang::Hu));
    }
    return false;
}

void SafeApplication::ShowUnexpected(const std::string& what) {
    if (m_messages == nullptr) {
        qWarning("%s", what.c_str());
        return;
    }
    // The box runs its own event loop: an error inside it comes back here
    // and is told in a box of its own.
    m_messages->ShowMessage(Text(TextId::AppCaption, m_language ? m_language() : Lang::Hu), what);
}

std::string UnexpectedErrorText(const std::exception_ptr& error, Lang lang) {
    std::string text(Text(TextId::UnexpectedError, lang));
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        text += Text(TextId::OutOfMemory, lang);
    } catch (const std::exception& exception) {
        text += exception.what();
    } catch (...) {
        text += Text(TextId::UnknownError, lang);
    }
    return text;
}

} // namespace tesmarin::ui
