/*
 * Keeps the one answerer behind ShowMessage, a process-wide function that starts as the terminal
 * printer and can be swapped.
 */
#include "platform/message.h"

#include <cstdio>

namespace {
MessageAnswer AnswerOnTerminal(const Message& m) {
  std::fprintf(stderr, "%s: %s\n", m.title.c_str(), TerminalText(m.text).c_str());
  // The default answers with the first button: Yes for YesNo, Ok for both Ok and OkCancel.
  return m.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

MessageAnswerer& CurrentAnswerer() {
  // A function-local static, so the answerer exists before the first call that needs it.
  static MessageAnswerer answerer = AnswerOnTerminal;
  return answerer;
}
}  // namespace

MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons,
                          const std::string& title) {
  return ShowMessage(Message{text, icon, buttons, title});
}

MessageAnswer ShowMessage(const Message& message) { return CurrentAnswerer()(message); }

MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer) {
  MessageAnswerer previous = std::move(CurrentAnswerer());
  // An empty answerer is replaced by the default, so ShowMessage always has something to call.
  CurrentAnswerer() = answerer ? std::move(answerer) : MessageAnswerer(AnswerOnTerminal);
  return previous;
}

std::string TerminalText(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\r') c = '\n';
  return out;
}
