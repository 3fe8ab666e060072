// A front end for tests of code that only asks message boxes: it records every box shown and
// answers each with the next scripted answer (the box's default when none is scripted), at
// once, so the code under test never waits. Installed for the life of the object. The
// header keeps to standard types so that a test may include it beside any runtime header.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class RecordingFrontend {
public:
    enum Answer { Ok, Yes, No, Cancel };

    struct Box {
        std::string text;
        std::string caption;
        std::string icon;     // "None", "Exclamation", "Question", "Hand", "Information"
        std::string buttons;  // "Ok", "Yes|No", ...
    };

    RecordingFrontend();
    ~RecordingFrontend();
    RecordingFrontend(const RecordingFrontend&) = delete;
    RecordingFrontend& operator=(const RecordingFrontend&) = delete;

    void script(std::initializer_list<Answer> answers);
    std::vector<Box> boxes() const;
    void forget();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
