// Every message box of the program goes through ShowMessage. The window
// program puts a real message box behind it; tests put a scripted answerer
// behind it; the batch command prints the text. A line break inside a text is
// a lone CR.
#pragma once

#include <functional>
#include <string>

enum class MessageIcon { Information, Exclamation, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
  std::string text;
  MessageIcon icon = MessageIcon::Information;
  MessageButtons buttons = MessageButtons::Ok;
  std::string title;

  bool operator==(const Message&) const = default;
};

using MessageAnswerer = std::function<MessageAnswer(const Message&)>;

// Shows a message and returns the user's answer.
MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons,
                          const std::string& title);

MessageAnswer ShowMessage(const Message& message);

// Puts answerer behind ShowMessage and returns the one it replaces. An empty
// answerer restores the default, which writes the text to standard error and
// answers with the first button (OK or Yes).
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);

// A text with its lone CRs turned into line feeds, for a terminal.
std::string TerminalText(const std::string& text);
