/*
 * Tests Canvas_Mouse_Router. The router turns the toolkit's presses, double-click presses,
 * releases, moves, leaves and enters over a Side by Side canvas into the down, move, up, click and
 * leave calls a Canvas_Mouse_Sink receives. Recording_Sink writes each call as a text token, and
 * Feed plays a script of Input events into one router in order, so a whole exchange is compared as
 * one list of tokens. The tables fix several rules: when the left button holds the mouse, when a
 * leave is owed and that it is given once per stay, that a click comes before its up, and that a
 * sink which throws leaves the router ready for the next events.
 */
#include "core/error.h"
#include "ui/logic/canvas_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixmoor {
namespace {

// Coordinates 0 to 319 lie on the canvas, and -1 and 320 are the first points off it on either
// side; the cases use both.
constexpr std::int32_t Side = 320; // the sprite canvas

// The table is indexed by the enumerator's value, so the names follow TMouseButton's order; the
// expected tokens confirm L, R, M and X1 for mbLeft, mbRight, mbMiddle and mbExtra1.
std::string Button_Name(TMouseButton button) {
    static const char* const names[] = {"L", "R", "M", "X1", "X2"};
    return names[static_cast<int>(button)];
}

// Off-canvas points keep their sign, so a move to (-1, 5) reads "move -1,5".
std::string At(std::int32_t x, std::int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// Writes each call as a token; throws once at the token throw_at, after
// recording it, as a failing handler would.
class Recording_Sink : public Canvas_Mouse_Sink {
  public:
    std::vector<std::string> tokens;
    std::string throw_at;

    void Mouse_Down(TMouseButton b, std::int32_t x, std::int32_t y) override {
        Record("down " + Button_Name(b) + " " + At(x, y));
    }
    void Mouse_Move(std::int32_t x, std::int32_t y) override { Record("move " + At(x, y)); }
    void Mouse_Up(TMouseButton b, std::int32_t x, std::int32_t y) override {
        Record("up " + Button_Name(b) + " " + At(x, y));
    }
    void Click() override { Record("click"); }
    void Mouse_Leave() override { Record("leave"); }

  private:
    // The token is stored before the check, so tokens also shows the call that failed. throw_at is
    // cleared before the throw, so a later call with the same token is recorded normally.
    void Record(const std::string& token) {
        tokens.push_back(token);
        if (token == throw_at) {
            throw_at.clear();
            throw Error("handler failed");
        }
    }
};

// One event as the toolkit delivers it.
struct Input {
    // kind has no default, so each factory and the Leave and Enter constants set it; button and
    // position keep their defaults where the kind ignores them.
    enum Kind { Press, Double, Release, Move, Leave, Enter } kind;
    TMouseButton button = mbLeft;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

Input Press(TMouseButton b, std::int32_t x, std::int32_t y) {
    return {Input::Press, b, x, y};
}
Input Double(TMouseButton b, std::int32_t x, std::int32_t y) {
    return {Input::Double, b, x, y};
}
Input Release(TMouseButton b, std::int32_t x, std::int32_t y) {
    return {Input::Release, b, x, y};
}
Input Move(std::int32_t x, std::int32_t y) {
    return {Input::Move, mbLeft, x, y};
}
const Input Leave{Input::Leave};
const Input Enter{Input::Enter};

// Double becomes Press with the double-click flag set, and each other kind maps onto its own
// router call. Nothing is caught here, so a throwing sink ends the script at that event and the
// exception reaches the caller.
void Feed(Canvas_Mouse_Router& router, const std::vector<Input>& script) {
    for (const Input& in : script) {
        switch (in.kind) {
        case Input::Press:
            router.Press(in.button, in.x, in.y, false);
            break;
        case Input::Double:
            router.Press(in.button, in.x, in.y, true);
            break;
        case Input::Release:
            router.Release(in.button, in.x, in.y);
            break;
        case Input::Move:
            router.Move(in.x, in.y);
            break;
        case Input::Leave:
            router.Leave();
            break;
        case Input::Enter:
            router.Enter();
            break;
        }
    }
}

// Each case gets a fresh sink and router and must also end with the mouse released. In the
// right-release-outside case, the move to (100, 330) gives the leave and the release there gives
// no up. The final toolkit Leave then adds nothing, because that stay's leave was already given.
TEST(Canvas_Mouse_Router, PutsToolkitEventsIntoHandlerOrder) {
    struct Case {
        const char* name;
        std::vector<Input> script;
        std::vector<std::string> expected;
    } cases[] = {
        {"left click",
         {Move(15, 3), Press(mbLeft, 15, 3), Release(mbLeft, 15, 3)},
         {"move 15,3", "down L 15,3", "click", "up L 15,3"}},
        {"left drag past every edge keeps moving, leaves after the release",
         {Press(mbLeft, 5, 5), Move(319, 319), Move(-1, 5), Move(5, -1), Move(320, 5), Move(5, 320),
          Move(-40, 400), Release(mbLeft, -40, 400), Leave},
         {"down L 5,5", "move 319,319", "move -1,5", "move 5,-1", "move 320,5", "move 5,320",
          "move -40,400", "up L -40,400", "leave"}},
        {"left released outside is no click",
         {Press(mbLeft, 10, 10), Release(mbLeft, 10, -1)},
         {"down L 10,10", "up L 10,-1", "leave"}},
        {"left dragged out and back in clicks at the release",
         {Press(mbLeft, 10, 10), Move(330, 10), Move(300, 10), Release(mbLeft, 300, 10)},
         {"down L 10,10", "move 330,10", "move 300,10", "click", "up L 300,10"}},
        {"right drag leaves once, moves again when back",
         {Move(100, 100), Press(mbRight, 100, 100), Move(200, 100), Move(320, 100), Move(400, -5),
          Move(319, 100), Release(mbRight, 319, 100)},
         {"move 100,100", "down R 100,100", "move 200,100", "leave", "move 319,100",
          "up R 319,100"}},
        {"right drag out and back through the toolkit's leave and enter",
         {Move(100, 100), Press(mbRight, 100, 100), Move(200, 100), Leave, Enter, Move(300, 100),
          Release(mbRight, 300, 100)},
         {"move 100,100", "down R 100,100", "move 200,100", "leave", "move 300,100",
          "up R 300,100"}},
        {"right pressed elsewhere and dragged across shows the cells, holds nothing",
         {Enter, Move(55, 35), Move(65, 35), Leave, Enter, Press(mbLeft, 65, 35),
          Release(mbLeft, 65, 35)},
         {"move 55,35", "move 65,35", "leave", "down L 65,35", "click", "up L 65,35"}},
        {"right released outside gives no up",
         {Press(mbRight, 100, 100), Move(100, 330), Release(mbRight, 100, 330), Leave},
         {"down R 100,100", "leave"}},
        {"middle and extra buttons do not hold the mouse",
         {Press(mbMiddle, 50, 50), Move(60, 50), Release(mbMiddle, 60, 50), Press(mbExtra1, 60, 50),
          Move(-1, 50), Release(mbExtra1, -1, 50)},
         {"down M 50,50", "move 60,50", "up M 60,50", "down X1 60,50", "leave"}},
        {"right pressed and released during a left hold",
         {Press(mbLeft, 10, 10), Press(mbRight, 12, 10), Move(330, 10), Release(mbRight, 330, 10),
          Move(340, 10), Release(mbLeft, 340, 10), Leave},
         {"down L 10,10", "down R 12,10", "move 330,10", "up R 330,10", "move 340,10",
          "up L 340,10", "leave"}},
        {"left released before right ends the hold",
         {Press(mbLeft, 10, 10), Press(mbRight, 10, 10), Release(mbLeft, 10, 10), Move(330, 10),
          Release(mbRight, 330, 10)},
         {"down L 10,10", "down R 10,10", "click", "up L 10,10", "leave"}},
        {"second press of a double click gives no click",
         {Press(mbLeft, 15, 3), Release(mbLeft, 15, 3), Double(mbLeft, 15, 3),
          Release(mbLeft, 15, 3)},
         {"down L 15,3", "click", "up L 15,3", "down L 15,3", "up L 15,3"}},
        {"toolkit leave during a left hold is ignored",
         {Press(mbLeft, 10, 10), Leave, Move(20, 10), Release(mbLeft, 20, 10)},
         {"down L 10,10", "move 20,10", "click", "up L 20,10"}},
        {"moves with no button, one leave per stay",
         {Enter, Move(1, 1), Move(319, 319), Leave, Leave, Enter, Leave},
         {"move 1,1", "move 319,319", "leave", "leave"}},
        {"press outside while the mouse is not held is ignored",
         {Press(mbRight, 10, 10), Move(-1, 10), Press(mbLeft, -1, 10), Move(-5, 10),
          Release(mbLeft, -5, 10), Release(mbRight, -5, 10)},
         {"down R 10,10", "leave"}},
        {"release of a button not pressed on the image gives nothing",
         {Move(10, 10), Release(mbLeft, 10, 10), Release(mbRight, 10, 10)},
         {"move 10,10"}},
    };
    for (const Case& c : cases) {
        Recording_Sink sink;
        Canvas_Mouse_Router router(Side, Side, sink);
        Feed(router, c.script);
        EXPECT_EQ(sink.tokens, c.expected) << c.name;
        EXPECT_FALSE(router.Holds_Mouse()) << c.name;
    }
}

// Only the left button holds the mouse. A right press alone does not, and releasing right while
// left is down keeps the hold until left comes up.
TEST(Canvas_Mouse_Router, HoldsTheMouseWhileLeftIsDown) {
    Recording_Sink sink;
    Canvas_Mouse_Router router(Side, Side, sink);
    router.Press(mbRight, 5, 5, false);
    EXPECT_FALSE(router.Holds_Mouse());
    router.Press(mbLeft, 5, 5, false);
    router.Release(mbRight, 5, 5);
    EXPECT_TRUE(router.Holds_Mouse());
    router.Release(mbLeft, 5, 5);
    EXPECT_FALSE(router.Holds_Mouse());
}

// Each case throws at one token during before, drops the recorded tokens, then feeds after to the
// same router. In the click case the failing click ends the press without its up; the press at
// (330, 10) is then off the canvas with nothing held and is ignored, so only the leave shows. In
// the move case the hold survives the failed move, and the release still gives up and leave.
TEST(Canvas_Mouse_Router, FailingHandlerLeavesRoutingIntact) {
    struct Case {
        const char* throw_at;
        std::vector<Input> before;
        std::vector<Input> after;
        std::vector<std::string> expected_after;
    } cases[] = {
        // The hold has ended; the leave the handlers missed is still owed.
        {"up L 330,10",
         {Press(mbLeft, 10, 10), Move(330, 10), Release(mbLeft, 330, 10)},
         {Leave, Move(5, 5), Press(mbRight, 5, 5), Move(400, 5)},
         {"leave", "move 5,5", "down R 5,5", "leave"}},
        {"click",
         {Press(mbLeft, 10, 10), Release(mbLeft, 10, 10)},
         {Move(330, 10), Press(mbLeft, 330, 10), Release(mbLeft, 330, 10)},
         {"leave"}},
        {"move 330,10",
         {Press(mbLeft, 10, 10), Move(330, 10)},
         {Move(340, 10), Release(mbLeft, 340, 10)},
         {"move 340,10", "up L 340,10", "leave"}},
    };
    for (const Case& c : cases) {
        Recording_Sink sink;
        sink.throw_at = c.throw_at;
        Canvas_Mouse_Router router(Side, Side, sink);
        EXPECT_THROW(Feed(router, c.before), Error) << c.throw_at;
        // Clearing here keeps the failing call's token out of the comparison, so only what after
        // produces is checked.
        sink.tokens.clear();
        Feed(router, c.after);
        EXPECT_EQ(sink.tokens, c.expected_after) << c.throw_at;
        EXPECT_FALSE(router.Holds_Mouse()) << c.throw_at;
    }
}

} // namespace
} // namespace pixmoor
