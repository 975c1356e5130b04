// The boxes a core operation would show, kept in order instead of shown: the
// message sink every core test hands to a session.
#pragma once

#include "model/MessageSink.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tesmarin::testing_support {

/// One box: its caption and its text, UTF-8.
struct Message {
    std::string caption;
    std::string text;
    bool operator==(const Message&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Message& m) {
    return os << m.caption << ": " << m.text;
}

class MessageRecorder : public MessageSink {
public:
    void ShowMessage(std::string_view caption, std::string_view text) override {
        messages.push_back({std::string(caption), std::string(text)});
    }
    std::vector<Message> messages;
};

} // namespace tesmarin::testing_support
