// Stands in for the user at every message box: records each message and
// answers from a script (OK or Yes when the script has run out).
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/message.h"

class ScriptedMessages {
 public:
  ScriptedMessages();
  ~ScriptedMessages();
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  // The answers to give, in order.
  void Answer(std::initializer_list<MessageAnswer> answers);

  // Called with each message while it is up, before it is answered: what
  // the user does meanwhile.
  std::function<void(const Message&)> whileShown;

  const std::vector<Message>& shown() const { return shown_; }
  std::vector<std::string> texts() const;
  void clear() { shown_.clear(); }

 private:
  std::vector<Message> shown_;
  std::deque<MessageAnswer> answers_;
  MessageAnswerer previous_;
};
