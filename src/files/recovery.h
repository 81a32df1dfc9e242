#pragma once
// The recovery copy of unsaved work: the whole bank at full colour with the
// state that goes with it, kept in the user's state folder while the window
// holds changes that are not saved. Each running program has its own copy,
// guarded by a lock that the system drops when the program ends, so a copy
// whose lock is free belongs to a program that is gone.

#include "core/sprite.h"
#include "files/binary_bank.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace pixmoor::files {

// What a copy holds beside its sprites.
struct Recovery_State {
    std::int32_t Act_Sprite = 0;
    std::int16_t Last_Sprite = 0;
    // The highest sprite number that can be made current: the last one
    // confirmed or loaded, which may lie above Last_Sprite until then.
    std::int32_t Selectable_Last = 0;
    TColor Transp_Color = 0;
    std::uint16_t Transp_565 = 0;
    // The file of the last load or save and its format, for the caption and
    // Ctrl+S; a 2-colour import names its file but no format. Empty: none.
    std::string File;
    std::optional<Pixel_Encoding> Format;
};

struct Recovery_Copy : Recovery_State {
    std::unique_ptr<TBank> Sprites = std::make_unique<TBank>();
};

// The longest file name a copy keeps (the system's longest path).
inline constexpr std::size_t Recovery_Name_Limit = 4096;

// The copy as bytes: a tag, the state, every sprite's size and 32 x 32 cells
// as 32-bit colour values, and a checksum. A copy with a file adds after that
// the format, the name and a checksum of the whole; one without (or with a
// name above the limit, which no file can have) is written as programs that
// kept no file wrote every copy. Lossless otherwise.
std::vector<std::uint8_t> Encode_Recovery(const Recovery_Copy& copy);
// Throws Error for anything but an intact copy with sizes in 1..32, numbers
// inside the bank and, where it has one, a file name of up to
// Recovery_Name_Limit bytes without NUL and a known format.
Recovery_Copy Decode_Recovery(std::span<const std::uint8_t> bytes);

// The same layout with any number of sprites (a copy has Bank_Size), which
// the two above go through: the fuzz target reads and writes copies of a few
// sprites, since a whole bank costs milliseconds an input. The decoder
// fills `sprites`, the number the bytes must hold, and may leave them
// changed when it throws.
std::vector<std::uint8_t> Encode_Recovery(const Recovery_State& state,
                                          std::span<const TSprite> sprites);
Recovery_State Decode_Recovery(std::span<const std::uint8_t> bytes, std::span<TSprite> sprites);

// $XDG_STATE_HOME/pixmoor, else $HOME/.local/state/pixmoor; empty when
// neither is set (then no copy is kept).
std::string Recovery_Folder(const char* xdg_state_home, const char* home);

// This program's own copy. Nothing is created until the first Write.
class Recovery_Slot {
  public:
    explicit Recovery_Slot(std::string folder);
    ~Recovery_Slot();
    Recovery_Slot(const Recovery_Slot&) = delete;
    Recovery_Slot& operator=(const Recovery_Slot&) = delete;

    // Puts the copy in place as a save does (new file, then rename), 0600 in
    // a folder of this user's own that is made 0700, neither through a link.
    // Throws Error when the folder or the file cannot be written, and for a
    // folder that is a link or belongs to another user.
    void Write(const Recovery_Copy& copy);
    void Write_Bytes(std::span<const std::uint8_t> encoded);
    // Removes the copy, if there is one.
    void Remove();
    bool Exists() const;
    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
    std::string path_;
    std::string lock_path_;
    int lock_fd_ = -1;
};

// Puts this program's copy in place on a thread of its own, so that a slow
// disk never holds up the window. Only the newest posted job is kept waiting.
class Recovery_Writer {
  public:
    explicit Recovery_Writer(std::string folder);
    // Finishes the posted work first.
    ~Recovery_Writer();
    Recovery_Writer(const Recovery_Writer&) = delete;
    Recovery_Writer& operator=(const Recovery_Writer&) = delete;

    // Writes these bytes (an encoded copy) as the copy; none removes it.
    void Post(std::optional<std::vector<std::uint8_t>> encoded);
    // Waits until everything posted so far is done.
    void Finish();
    // Called on the writer's thread, with the reason, when a copy cannot be
    // kept after the last one could (or from the first). Set before Post.
    void On_Failure(std::function<void(const std::string&)> tell) { on_failure_ = std::move(tell); }
    // Whether the last copy posted could not be kept; the work in the
    // window then has no copy. Read after Finish.
    bool Failing() const { return failing_; }
    const std::string& Path() const { return slot_.Path(); }
    const std::string& Folder() const { return slot_.Folder(); }
    bool Exists() const { return slot_.Exists(); }

  private:
    void Run();

    Recovery_Slot slot_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::optional<std::vector<std::uint8_t>>> job_;
    bool busy_ = false;
    bool stop_ = false;
    std::atomic<bool> failing_ = false; // the last write failed
    std::function<void(const std::string&)> on_failure_;
    std::thread thread_;
};

// A copy left by a program that no longer runs, locked for this program
// while it is held, so that two programs starting together never both take it.
class Orphaned_Copy {
  public:
    Orphaned_Copy(std::string path, int lock_fd, std::time_t changed);
    Orphaned_Copy(Orphaned_Copy&& other) noexcept;
    Orphaned_Copy& operator=(Orphaned_Copy&&) = delete;
    ~Orphaned_Copy();

    const std::string& Path() const { return path_; }
    // When the copy was last written.
    std::time_t Changed() const { return changed_; }
    // Reads and checks the copy; throws Error as Decode_Recovery does.
    Recovery_Copy Read() const;
    // Deletes the copy.
    void Discard();
    // Renames a copy that cannot be read so it is never offered again, and
    // returns the new name.
    std::string Set_Aside();

  private:
    void Drop_Lock();

    std::string path_;
    int lock_fd_;
    std::time_t changed_;
};

// The newest copy in the folder whose program is gone, claimed for this
// program; none when there is no such copy. Only a folder of this user's own
// is looked into, and only copies of this user's that are no links are
// taken; the others are named in refused, with the reason. Lock files left
// by programs that are gone without a copy are removed.
std::optional<Orphaned_Copy> Claim_Orphaned_Copy(const std::string& folder,
                                                 std::vector<std::string>* refused = nullptr);

} // namespace pixmoor::files
