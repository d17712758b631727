#pragma once
// The command line of quarrix-batch: a list of actions, each with its operands and options.

#include <map>
#include <optional>
#include <string>
#include <vector>

struct BatchAction {
  std::string Name;                           // "open-dem", "extract", …
  std::vector<std::string> Operands;
  std::map<std::string, std::string> Options;  // "--as" → "m4"

  bool Has(const std::string& option) const { return Options.count(option) != 0; }
  std::string Get(const std::string& option) const {
    auto it = Options.find(option);
    return it == Options.end() ? std::string() : it->second;
  }
};

struct BatchCommandLine {
  std::vector<BatchAction> Actions;
  bool Quiet = false;
  bool Strict = false;
  int Threads = 0;  // workers on the loops over cells; 0: QUARRIX_THREADS or the machine's
  bool Help = false;
  bool Version = false;
  std::string HelpTopic;  // an action name, or empty for the whole program
};

// Parses and checks the arguments (after the program name). On a fault, returns nothing and
// sets `error` to a one-line message.
std::optional<BatchCommandLine> ParseBatchCommandLine(const std::vector<std::string>& args,
                                                      std::string& error);

// The help text of the whole program, or of one action.
std::string BatchHelp(const std::string& topic);

// A number given on the command line: the whole text must be the number.
std::optional<double> StrictReal(const std::string& text);
std::optional<long long> StrictInteger(const std::string& text);
// Numbers separated by commas, as many as there are.
std::optional<std::vector<double>> RealList(const std::string& text);
// "A,B" or "A,B,C,D" of whole numbers.
std::optional<std::vector<long long>> IntegerList(const std::string& text, std::size_t count);

