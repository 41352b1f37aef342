#pragma once

// The schedule window's document: the schedule being edited, the file it
// came from, whether it has changed since, and what a desktop program does
// with files around it: 新建, 打开, 保存, 另存为, 最近打开, the window's
// title, the question before unsaved changes are dropped, and a recovery
// file that keeps what was typed through a crash or a power cut.
//
// The window owns one document and edits its schedule through a model
// attached to it (Attach), whose undo stack then holds the unsaved mark:
// an undo back to the state last saved or opened clears it, a redo sets it
// again. Without a model (the tests of files alone) the schedule is edited
// in place and MarkChanged() sets the mark:
//   document.schedule().rows[3].entries[TEntry::Flow] = "5000";
//   document.MarkChanged();
// Every replacement of the whole schedule (新建, 打开, a recovery) emits
// scheduleReplaced(); the window's model resets on it.
//
// Files are the core's CSV (schedule/schedule_csv.h), numbers in memory with
// the window's decimal separator. Saving goes through QSaveFile: a crash or
// a full disk mid-save leaves the old file whole. A file that cannot be read
// gives a message naming its line and column (FileErrorText), and the
// schedule open before stays as it was.
//
// Recovery: a moment (kRecoveryDelayMs) after each change the schedule is
// written, atomically, to a recovery file of this document under
// QStandardPaths::AppDataLocation/recovery, beside the path it was saved to,
// named "schedule-<pid>-<uuid>": unique to the run, since a process id
// repeats (after a reboot, in a container, under Wine). A clean save,
// 新建/打开 after the question, an undo back to what was saved, or a close
// removes it; a document removes no other. Each file is held by a QLockFile
// while its session runs, so that a program started meanwhile does not offer
// that one's schedule; one killed leaves its lock unheld (whatever process id
// it names, this one's too), and OfferRecovery() at the next start asks
// whether to restore it.

#include "schedule/schedule.h"
#include "ui/schedule_model.h"

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class QWidget;

namespace ui {

class TScheduleDocument : public QObject {
    Q_OBJECT

public:
    // `window`: the parent of every dialog the document opens (may be null
    // in tests); `windowName`: the window's name for the title
    // (风管水力计算表); `decimalSeparator`: the window's (DecimalSeparator).
    TScheduleDocument(QWidget* window, const QString& windowName, char decimalSeparator,
                      QObject* parent = nullptr);
    ~TScheduleDocument() override;

    static constexpr int kRecoveryDelayMs = 1000;
    static constexpr int kRecentFileCount = 8;

    const duct::schedule::TSchedule& schedule() const { return schedule_; }
    duct::schedule::TSchedule& schedule() { return schedule_; }
    char decimalSeparator() const { return separator_; }

    // The model that edits schedule(), from then on: each of its changes is
    // kept in the recovery file, its undo stack's clean state is the unsaved
    // mark (set clean on a save or an open, never clean again after a
    // recovery until saved), and a save writes its outcome beside the
    // entries, not computed again. Without one a save writes the entries
    // alone.
    void Attach(TScheduleModel& model);

    // After every change to schedule(): marks it modified (where no model
    // is attached; an attached one's undo stack says) and writes the
    // recovery file kRecoveryDelayMs later.
    void MarkChanged();

    bool modified() const { return modified_; }
    QString filePath() const { return path_; }  // empty: never saved

    // The window's title: "名称* - 风管水力计算表", the file's name without its
    // folder (未命名 when never saved), "*" while modified; the same without
    // "*" when saved. As QWidget::setWindowTitle takes it ("[*]" is not used).
    QString Title() const;

    // The actions. Each that drops the open schedule asks first where it
    // has unsaved changes (MayDiscard). They return whether they did it.
    bool New();
    // 打开 and 最近打开: asks about unsaved changes once (MayDiscard), then
    // reads the file. Open() asks for the file first (QFileDialog).
    bool Open();
    bool OpenFile(const QString& path);      // with a progress dialog and 取消 for a large file
    bool Save();                             // to filePath(), or as SaveAs where there is none
    bool SaveAs();                           // asks for a name (QFileDialog; ".csv" added to one without), then SaveTo
    bool SaveTo(const QString& path);        // becomes filePath() on success; a failure says why

    // Where the schedule has unsaved changes: asks 保存 / 不保存 / 取消
    // (a QMessageBox with those texts) and saves on 保存. True when the
    // schedule may be dropped: unchanged, saved, or 不保存.
    bool MayDiscard();

    // For the window's closeEvent: MayDiscard(), and on true the recovery
    // file is removed. Ignore the close on false.
    bool MayClose();

    // At start, before a file named on the command line is opened: for
    // each recovery file a program killed or crashed left, newest first,
    // asks whether to restore it (恢复 / 放弃), until one is restored. 恢复
    // loads it, modified, with the path it had; 放弃 removes it. Returns
    // whether one was restored.
    bool OfferRecovery();

    // DuctCalc --schedule [FILE]: OfferRecovery(), then `file` (empty: none)
    // opened where nothing was restored; where something was, a message
    // says that `file` was not opened, rather than drop it unsaid.
    void Start(const QString& file);

    // 最近打开: the files last opened or saved, newest first, at most
    // kRecentFileCount (QSettings); a file that no longer opens is taken off.
    QStringList RecentFiles() const;
    void ClearRecentFiles();

    // The recovery file of this document (written or not), for the tests.
    QString RecoveryFilePath() const;

signals:
    void scheduleReplaced();          // 新建, 打开, recovery: the whole schedule is another
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);
    void titleChanged(const QString& title);
    void recentFilesChanged();

private:
    void Replace(duct::schedule::TSchedule schedule, const QString& path, bool modified);
    void SetModified(bool modified);
    void SetUndoClean(bool clean);  // the attached undo stack's, after a save, an open or a recovery
    void SetPath(const QString& path);
    void AddRecent(const QString& path);
    bool WriteRecovery();  // whether it was written
    // The question for the recovery files at `base`, their lock held:
    // whether they were restored; 放弃 removes them, and files that cannot
    // be read are left as they are.
    bool OfferRecoveryOf(const QString& base, const QDateTime& kept);
    void RemoveRecovery();
    std::optional<duct::schedule::TSchedule> ReadWithProgress(const QString& path);

    QWidget* window_;
    QString windowName_;
    char separator_;
    duct::schedule::TSchedule schedule_;
    QString path_;
    bool modified_ = false;
    TScheduleModel* model_ = nullptr;
    QTimer recoveryTimer_;
    QString recoveryBase_;                 // the recovery files' path without their suffix
    std::unique_ptr<QLockFile> recoveryLock_;
};

}  // namespace ui
