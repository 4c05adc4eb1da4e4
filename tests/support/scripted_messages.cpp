/*
 * For its lifetime, installs an answerer that records each message and calls whileShown, then
 * gives the next scripted answer. With no answer left it gives Yes for yes-no boxes and OK
 * otherwise. The destructor puts back the answerer it replaced.
 */
#include "support/scripted_messages.h"

ScriptedMessages::ScriptedMessages() {
  previous_ = SetMessageAnswerer([this](const Message& m) {
    shown_.push_back(m);
    if (whileShown) whileShown(m);
    if (!answers_.empty()) {
      const MessageAnswer a = answers_.front();
      answers_.pop_front();
      return a;
    }
    return m.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  });
}

ScriptedMessages::~ScriptedMessages() { SetMessageAnswerer(std::move(previous_)); }

void ScriptedMessages::Answer(std::initializer_list<MessageAnswer> answers) {
  answers_.insert(answers_.end(), answers);
}

std::vector<std::string> ScriptedMessages::texts() const {
  std::vector<std::string> out;
  for (const auto& m : shown_) out.push_back(m.text);
  return out;
}
