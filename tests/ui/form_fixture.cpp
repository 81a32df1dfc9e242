#include "form_fixture.h"

#include <QDir>
#include <QFile>

namespace pixmoor::ui::testing {

std::string First_Line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

void Form_Test::SetUp() {
    old_folder_ = QDir::currentPath();
    ASSERT_TRUE(folder_.isValid());
    QDir::setCurrent(folder_.path());
}

void Form_Test::TearDown() {
    form_.reset();
    QDir::setCurrent(old_folder_);
}

void Form_Test::Start(bool with_palette) {
    if (with_palette) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(PIXMOOR_SOURCE_DIR "/assets/palette.bmp"),
                                folder_.filePath(QStringLiteral("palette.bmp"))));
    }
    Form_Services services;
    services.Box = &box_;
    services.Terminate = [this] { ++terminated_; };
    auto open = std::make_unique<Scripted_Dialog>();
    auto save = std::make_unique<Scripted_Dialog>();
    open_ = open.get();
    save_ = save.get();
    services.Open = std::move(open);
    services.Save = std::move(save);
    services.Program_Path = "/opt/pixmoor/bin/pixmoor";
    form_ = std::make_unique<TForm1>(std::move(services));
    form_->Events().Run([this] { form_->FormCreate(); });
}

void Form_Test::Type_And_Enter(TEdit* edit, const std::string& text) {
    edit->Set_Text(text);
    edit->User_Key_Down(VK_RETURN);
}

} // namespace pixmoor::ui::testing
