// How the core tells the student something: the windows answer with a modal
// box (the caption, the text, one OK button), the tests with a recorder.
#pragma once

#include <string_view>

namespace tesmarin {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    /// caption and text are UTF-8. Returns once the student has closed the box.
    virtual void ShowMessage(std::string_view caption, std::string_view text) = 0;
};

} // namespace tesmarin
