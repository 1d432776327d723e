#pragma once

#include <array>
#include <string>

#include "teams/team_sheet.h"

namespace tv {

// The outcome codes of a delivery.
namespace outcomes {
inline constexpr std::string_view kNoRun = "0";
inline constexpr std::string_view kOne = "1";
inline constexpr std::string_view kTwo = "2";
inline constexpr std::string_view kThree = "3";
inline constexpr std::string_view kFour = "4";
inline constexpr std::string_view kSix = "6";
inline constexpr std::string_view kLegBye = "L";
inline constexpr std::string_view kOneBye = "1B";
inline constexpr std::string_view kFourByes = "4B";
inline constexpr std::string_view kNoBall = "N";
inline constexpr std::string_view kWide = "D";
inline constexpr std::string_view kWicket = "W";
// Only inside the delivery model, always resolved before the ball is booked.
inline constexpr std::string_view kProvisional = "P";
}  // namespace outcomes

// What the engines tell the commentary: a delivery, a kind of dismissal, the end of an over, or a
// milestone (the runs the striker has just reached, 50 or more).
namespace events {
constexpr int kDelivery = 0;
constexpr int kCaught = 1;
constexpr int kLegBeforeWicket = 2;
constexpr int kBowled = 3;
constexpr int kRunOut = 4;
constexpr int kStumped = 5;
constexpr int kCaughtByKeeper = 6;
constexpr int kEndOfOver = -1;
}  // namespace events

// Ten wickets end an innings.
constexpr int kAllOut = 10;
// The one-day `target` while the first innings is played: there is none yet.
constexpr int kNoTarget = -1000;
// The widths of the short name form and of a dismissal text.
constexpr std::size_t kShortNameWidth = 15;
constexpr std::size_t kHowOutWidth = 30;

// The howOut of a batsman who has not come in yet: a single NUL character.
inline const std::string kHasNotBatted(1, '\0');
inline const std::string kNotOut = "not out";

struct BattingCard {
    std::string name;                    // 20 wide, as the name form left it
    std::string batType;                 // 20 wide
    std::string howOut = kHasNotBatted;  // at most 30 characters
    int runs = 0;
    int balls = 0;
    int fours = 0;
    int sixes = 0;
    int average = 0;
    std::string shortName;  // 15 wide
    // The commentary's form of the short name on the ball line, kept from ball to ball, and the
    // short name it was worked out from. Fresh cards start without it.
    std::string ballLineName;
    std::string ballLineNameFrom;

    // Every dismissal text and "not out" hold one of these; the has-not-batted mark none.
    bool hasBatted() const { return howOut.find_first_of("(bo") != std::string::npos; }
    bool isIn() const { return howOut.find(kNotOut) != std::string::npos; }
};

// What a bowling type names, its letters taken in any case, and the type text it was read from.
// The type of a card starts empty and names nothing.
struct BowlingStyle {
    std::string from;
    bool keeps = false;   // "keep"
    bool spins = false;   // "spin"
    bool breaks = false;  // "break"
    bool pace = false;    // "fast" or "med"
};

struct BowlingCard {
    std::string name;      // 20 wide
    std::string bowlType;  // 22 wide; the keeper's reads "Keeper" for the innings
    // What bowlType names, asked about each candidate at every change of bowler: read off the
    // text once and kept, and read again when the text is no longer the one it was read from.
    mutable BowlingStyle style;
    int balls = 0;  // legal balls bowled
    int maidens = 0;
    int wickets = 0;
    int runs = 0;  // wides and no-balls included, byes and leg byes not
    int average = 0;
    int noBalls = 0;
    int wides = 0;
    std::string shortName;  // 15 wide
    int bowlingOrder = 0;   // 0 has not bowled; else 1, 2, 3 ... in the order they came on
    int catches = 0;
    int stumpings = 0;
};

struct Partnership {
    int batsmanA = 0;
    int batsmanB = 0;
    int runs = 0;
    int balls = 0;
};

// What the commentary remembers from one call to the next for the whole run of the program.
struct CommentaryMemory {
    std::string lastOutcomeCode;
    int lastCommentedBall = 0;
    // The ball line the last call left open for the next to finish (a no ball's, for the
    // delivery bowled again; a wicket's, for the dismissal), and the words that end it should
    // the innings close first.
    bool lineOpen = false;
    std::string openLineEnding;
};

// The match model: owned by the engine that plays the match and handed by reference to the
// commentary, the cards and the statistics. Cards and partnership tables are indexed from 1;
// index 0 is unused. Whole numbers are ints; flags hold 1 for yes, -1 for no, 0 not yet set.
struct MatchState {
    int matchDays = 0;
    int innings = 1;  // 1-4 during play; 5 once the fourth innings is over
    int ballsInInnings = 0;
    int runsOffBat = 0;
    int noBallExtras = 0;
    int wideExtras = 0;
    int byeExtras = 0;
    int legByeExtras = 0;
    int wickets = 0;
    int striker = 1;
    int nonStriker = 2;
    int bowler = 0;
    int lastOverBowler = 0;
    int keeper = 0;
    std::array<int, 3> openingBowler{};  // [1] and [2]
    int dismissalFielder = 0;
    std::string outcome;
    int totalAtOverStart = 0;

    std::string team1Name, team2Name, team1Code, team2Code;
    std::string battingTeamName, battingTeamCode, fieldingTeamName, fieldingTeamCode;
    int firstBattingTeam = 1;
    int team1FirstInnings = 0, team1SecondInnings = 0;
    int team2FirstInnings = 0, team2SecondInnings = 0;
    std::string team1Score1, team1Score2, team2Score1, team2Score2;
    int lead = 0;
    int target = 0;
    int declared = -1;
    int inningsVictory = 0;
    int timeExpired = 0;
    int quitRequested = 0;
    int followOn = 0;
    int matchClock = 0;  // ball units: 540 make a day
    int lunchTaken = 0;
    int teaTaken = 0;
    int daysEnded = 0;  // the last day whose close of play has been told
    // Minutes since midnight, fractional: the guard must keep the exact value so that the rounded
    // time never falls back a minute.
    double lastClockMinute = 0;
    int pitch = 0;         // 1 excellent, 0 normal, -1 poor
    int homeTeam = 3;      // 1 team 1, 2 team 2, 3 neutral
    int userControl = -1;  // 1 the user plays team 1
    int inningsOver = -1;
    int inningsEndPause = 0;
    std::string lastInningsScore, lastInningsOvers;
    // The overs of the innings as they stood at the last updateOversText ("29.3"), empty before
    // the first; the text is made when it is read.
    const std::string& oversText() const;
    // The balls of the innings at the last updateOversText; -1 before the first.
    int oversTextBalls = -1;

    std::array<BattingCard, 12> battingCards{};
    std::array<BowlingCard, 12> bowlingCards{};
    TeamSheet teamSheet1;
    TeamSheet teamSheet2;
    std::array<Partnership, 11> partnerships{};
    std::array<std::string, 12> fallOfWicket{};
    std::array<int, 12> fallOfWicketBall{};

    // The engine's own working values.
    int fastMode = -1;
    int slowMode = 0;
    std::string pendingKey;
    std::string previousOutcome;
    bool rainForced = false;
    int commentaryRow = 8;
    std::string venue;
    std::string resultText;
    std::string manOfTheMatch;
    std::string tossText;
    std::string teamFileName1, teamFileName2;  // code + ".stc"
    int bowlerQuota = 32566;                   // balls; no Test bowler reaches it
    int oversPerInnings = 0;                   // one-day: 25-50, chosen in the setup; 0 in a Test
    int totalAtLastOver = 0;                   // one-day: the total at the last completed over
    int inningsBalls = 0;                      // one-day: 6 x oversPerInnings
    int restrictionOvers = 0;                  // one-day: the first 30 % of the overs
    std::string tossResult;                    // "Heads" or "Tails", as the coin fell
    // One-day: the total at the end of each completed over of the innings (index 0 stays 0),
    // and the runs of each over, extras included; the part-over of an innings that ended
    // mid-over stands one past the completed overs.
    std::array<int, 51> totalAfterOver{};
    std::array<int, 52> runsInOver{};
    bool automaticChoiceAccepted = false;  // the bowler choice's match-long flag
    // The bowler the user chose during an over's last ball (the cards on the S key) to bowl the
    // next over; 0 when none. He comes on at the over end, in place of the automatic choice.
    int nextOverBowler = 0;
    // A legal ball is being bowled: the innings has counted it, its bowler not yet. The cards
    // asked for with S during an over's sixth ball come while it is.
    bool ballInPlay = false;

    CommentaryMemory commentary;

    int extras() const { return noBallExtras + wideExtras + byeExtras + legByeExtras; }
    int total() const { return runsOffBat + extras(); }
    BattingCard& strikerCard() { return battingCards[static_cast<std::size_t>(striker)]; }
    BattingCard& nonStrikerCard() { return battingCards[static_cast<std::size_t>(nonStriker)]; }
    BowlingCard& bowlerCard() { return bowlingCards[static_cast<std::size_t>(bowler)]; }
    BowlingCard& keeperCard() { return bowlingCards[static_cast<std::size_t>(keeper)]; }
    const BattingCard& strikerCard() const {
        return battingCards[static_cast<std::size_t>(striker)];
    }
    const BattingCard& nonStrikerCard() const {
        return battingCards[static_cast<std::size_t>(nonStriker)];
    }
    // The outcome of the delivery set to one of the codes. Made as a string of its own: the
    // compiler cannot see that a code and the outcome never share their characters.
    void setOutcome(std::string_view code) { outcome = std::string(code); }

  private:
    mutable std::string oversTextMade_;
    mutable int oversTextMadeFor_ = -1;

  public:
    const BowlingCard& bowlerCard() const { return bowlingCards[static_cast<std::size_t>(bowler)]; }
    bool teamOneBatting() const;
    // Keeps the batting side's total in its first-innings field in innings 1-2, its second in
    // 3-4, and the lead up to date: the scoreboard, the over end and the innings end all do so.
    void storeInningsTotal();
};

}  // namespace tv
