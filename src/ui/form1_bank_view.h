#pragma once
// The bank view of the window: V opens and closes it, and what it asks for
// is done as the window's own controls would do it.

#include <QObject>

namespace pixmoor::ui {

class TForm1;
class Bank_View;

class Form_Bank_View : public QObject {
  public:
    // Adds the key; the view is made when it is first opened. A child of
    // the window.
    explicit Form_Bank_View(TForm1& form);

    // The view, once opened.
    Bank_View* View() const { return view_; }
    void Toggle();

  private:
    void Go_To(int sprite);
    void Drop(int from, int to, bool copy);
    bool Main_Key(QKeyCombination key);

    TForm1& form_;
    Bank_View* view_ = nullptr;
};

} // namespace pixmoor::ui
