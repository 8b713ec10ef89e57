// Which problems the person has solved, by rule set and name, and its text
// in the preferences: the names, each ended by ";".
#ifndef CHECKERS_UI_CONTROLLER_PROBLEM_PROGRESS_H
#define CHECKERS_UI_CONTROLLER_PROBLEM_PROGRESS_H

#include <set>
#include <string>

#include "board/position.h"

class ProblemProgress {
  public:
    bool solved(board::Rules rules, const std::string& name) const;
    // True when the problem was not solved before.
    bool mark_solved(board::Rules rules, const std::string& name);
    int solved_count(board::Rules rules) const;

    // The names of one rule set as the preferences keep them, and back: a
    // text that holds no names (empty, damaged) holds nothing solved.
    std::string text(board::Rules rules) const;
    void read(board::Rules rules, const std::string& text);

  private:
    std::set<std::string>& of(board::Rules rules) {
        return rules == board::Rules::Russian ? russian_ : english_;
    }
    const std::set<std::string>& of(board::Rules rules) const {
        return rules == board::Rules::Russian ? russian_ : english_;
    }
    std::set<std::string> russian_;
    std::set<std::string> english_;
};

#endif
