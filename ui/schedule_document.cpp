/*
 * Implements the schedule document: it owns the schedule, its file path and the modified mark, and
 * turns the window's actions into file reads, atomic writes, dialogs and recent-file entries.
 * Opening runs the read and the parse on a worker thread while a local event loop drives a
 * progress dialog, and the result replaces the schedule only once it parsed. Once a model is
 * attached, its undo stack's clean state drives the modified mark. A single-shot timer writes the
 * recovery files under a per-run base name held by a QLockFile. Every whole-schedule replacement
 * goes through Replace, which sets schedule, path, signal, undo clean state and mark in that
 * order.
 */
#include "ui/schedule_document.h"

#include "schedule/schedule_csv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <string>
#include <utility>
#include <variant>

namespace ui {

namespace {

const QString kUntitled = QStringLiteral("未命名");
const QString kFileSuffix = QStringLiteral("csv");
const QString kFileFilter = QStringLiteral("风管水力计算表 (*.%1);;所有文件 (*)").arg(kFileSuffix);
const QString kRecentKey = QStringLiteral("schedule/recentFiles");
const QString kRecoveryPrefix = QStringLiteral("schedule-");
const QString kRecoveryData = QStringLiteral(".csv");
const QString kRecoveryPath = QStringLiteral(".path");
const QString kRecoveryLock = QStringLiteral(".lock");
// Bytes read per chunk, 1 MiB; between chunks the reading thread checks for a cancel and publishes
// its progress.
constexpr qint64 kReadChunkBytes = qint64{1} << 20;
// The progress dialog's range: a file of 10 MiB with 5 MiB read shows 5 MiB * 1000 / 10 MiB = 500,
// half the bar.
constexpr int kProgressSteps = 1000;
constexpr int kProgressPollMs = 50;
// The dialog appears only when the read takes longer than this, so a small file opens without a
// flash of it.
constexpr int kProgressShownAfterMs = 300;

// Each call opens the same user-scope store, so the recent-file list written through one call is
// what the next one reads.
QSettings Settings() { return QSettings(QSettings::UserScope, QStringLiteral("DuctCalc"), QStringLiteral("DuctCalc")); }

QString RecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

// Writes `bytes` to `path` atomically; the error's text on failure.
std::optional<QString> WriteAtomically(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit(), so any failed
    // step leaves the file that was there; a short write counts as a failure too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

// Copies the bytes as they are, with no text conversion, so the CSV reaches the disk exactly as
// WriteSchedule produced it.
QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// A message box over `window` with the buttons given, in Chinese.
void Message(QWidget* window, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, window);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole));
    box.exec();
}

// What a reading thread hands back.
struct TReading {
    // Set by the GUI thread once it gives the read up; checked by the reading thread between
    // chunks.
    std::atomic<bool> cancelled{false};
    // Bytes appended so far, polled by the GUI thread for the progress bar.
    std::atomic<qint64> bytesRead{0};
    // Set just before the parse starts, switching the progress bar to a busy indicator.
    std::atomic<bool> parsing{false};
    // Set last by the thread, after Read returned; only once it is seen true does the GUI thread
    // read ioError and result.
    std::atomic<bool> done{false};
    qint64 size = 0;
    QString ioError;  // empty: read
    // Empty on an I/O error and on a cancel; otherwise the parsed schedule or the parse error.
    std::optional<std::variant<duct::schedule::TSchedule, duct::schedule::TFileError>> result;
};

void Read(TReading& reading, const QString& path, char separator)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.ioError = file.errorString();
        return;
    }
    std::string bytes;
    // Reserves the size taken before the read, so appending the chunks of a file that did not grow
    // never reallocates.
    bytes.reserve(static_cast<std::size_t>(reading.size));
    QByteArray chunk;
    while (!(chunk = file.read(kReadChunkBytes)).isEmpty()) {
        // A cancel stops between chunks and leaves result empty; the caller has already dropped
        // the read by then.
        if (reading.cancelled)
            return;
        bytes.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        reading.bytesRead = static_cast<qint64>(bytes.size());
    }
    // read() also returns an empty array on an error, so the loop's end alone does not mean the
    // whole file arrived.
    if (file.error() != QFileDevice::NoError) {
        reading.ioError = file.errorString();
        return;
    }
    reading.parsing = true;
    // The parse runs on this thread too, since on a large file it may take as long as the read.
    reading.result = duct::schedule::ReadSchedule(bytes, separator);
}

}  // namespace

TScheduleDocument::TScheduleDocument(QWidget* window, const QString& windowName, char decimalSeparator,
                                     QObject* parent)
    : QObject(parent),
      window_(window),
      windowName_(windowName),
      separator_(decimalSeparator),
      // Unique to this document of this run: a process id repeats, after a
      // reboot, in a container, under Wine, and must never name another
      // session's file as this one's.
      recoveryBase_(RecoveryFolder() + QLatin1Char('/') + kRecoveryPrefix +
                    QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                    QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Single-shot, so the write happens once per burst of changes; the next MarkChanged after it
    // fired starts it again.
    recoveryTimer_.setSingleShot(true);
    recoveryTimer_.setInterval(kRecoveryDelayMs);
    connect(&recoveryTimer_, &QTimer::timeout, this, &TScheduleDocument::WriteRecovery);
}

TScheduleDocument::~TScheduleDocument() = default;

void TScheduleDocument::Attach(TScheduleModel& model)
{
    model_ = &model;
    connect(&model, &TScheduleModel::changed, this, &TScheduleDocument::MarkChanged);
    // The stack reports only a change of its clean state, not every push, so only a crossing
    // between saved and unsaved reaches SetModified.
    connect(&model.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        SetModified(!clean);
        if (clean)
            RemoveRecovery();  // undone back to what the file holds
    });
    // Brings the new stack in line with the document as it stands: after a restored recovery
    // modified_ is true, and the stack is made never clean.
    SetUndoClean(!modified_);
}

void TScheduleDocument::MarkChanged()
{
    // With a model attached, the undo stack's clean state alone sets the mark, so an undo back to
    // the saved state ends unmodified.
    if (!model_)
        SetModified(true);
    // At most a moment after the first change not yet kept: typing on
    // does not put the write off.
    if (!recoveryTimer_.isActive())
        recoveryTimer_.start();
}

QString TScheduleDocument::Title() const
{
    // For "/work/a.csv" while modified this gives "a.csv* - " followed by the window's name.
    const QString name = path_.isEmpty() ? kUntitled : QFileInfo(path_).fileName();
    return name + (modified_ ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") + windowName_;
}

bool TScheduleDocument::New()
{
    if (!MayDiscard())
        return false;
    // The question came first, so the dropped schedule's recovery file goes only after the user
    // agreed.
    RemoveRecovery();
    // An empty schedule with no path, unmodified, so the title shows the untitled name.
    Replace({}, {}, false);
    return true;
}

bool TScheduleDocument::Open()
{
    // The dialog starts in the folder of the open file, or in Documents when there is none.
    const QString folder = path_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                           : QFileInfo(path_).absolutePath();
    const QString path = QFileDialog::getOpenFileName(window_, QStringLiteral("打开"), folder, kFileFilter);
    return !path.isEmpty() && OpenFile(path);
}

bool TScheduleDocument::OpenFile(const QString& path)
{
    if (!MayDiscard())
        return false;
    // Nothing is dropped until the read succeeds: on a cancel or an error, the open schedule and
    // its recovery file stay.
    std::optional<duct::schedule::TSchedule> read = ReadWithProgress(path);
    if (!read)
        return false;
    RemoveRecovery();
    // The path is kept absolute, so the title, the recent list and a later Save do not depend on
    // the working folder.
    Replace(std::move(*read), QFileInfo(path).absoluteFilePath(), false);
    AddRecent(path_);
    return true;
}

std::optional<duct::schedule::TSchedule> TScheduleDocument::ReadWithProgress(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Shared with the thread: after a cancel this function returns while the thread still runs,
    // and the last owner frees it.
    auto reading = std::make_shared<TReading>();
    reading->size = QFileInfo(path).size();
    // The lambda captures copies of path and separator and no pointer to the document, so the
    // running thread touches nothing the document owns.
    QThread* thread = QThread::create([reading, path, separator = separator_] {
        Read(*reading, path, separator);
        reading->done = true;
    });
    // Gone once it ends, which may be after a cancel, while the loop below runs.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    QProgressDialog progress(QStringLiteral("正在打开“%1”…").arg(name), QStringLiteral("取消"), 0, kProgressSteps,
                             window_);
    progress.setWindowTitle(windowName_);
    // Window-modal: the window waits, while the event loop below still delivers the timer's ticks
    // and the thread's signals.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressShownAfterMs);
    // With auto-reset and auto-close off, reaching the maximum neither hides the dialog nor clears
    // wasCanceled before it is read.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &progress, [&progress, reading] {
        if (reading->parsing)
            progress.setRange(0, 0);  // the parse gives no steps
        else if (reading->size > 0)
            progress.setValue(static_cast<int>(reading->bytesRead * kProgressSteps / reading->size));
    });
    // A local loop keeps the interface repainting and the 取消 button working while this call waits
    // for the thread.
    QEventLoop loop;
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    poll.start(kProgressPollMs);
    progress.setValue(0);
    thread->start();
    loop.exec();
    poll.stop();
    // The loop ends when the thread finishes or on 取消; a cancel pressed just as the thread
    // finished still counts as a cancel.
    if (!reading->done || progress.wasCanceled()) {
        // Left to end on its own; what it reads is dropped.
        reading->cancelled = true;
        return std::nullopt;
    }
    progress.reset();

    // Checked before result, which stays empty whenever the file could not be opened or read.
    if (!reading->ioError.isEmpty()) {
        Message(window_, windowName_, QStringLiteral("无法打开“%1”：%2").arg(name, reading->ioError));
        return std::nullopt;
    }
    if (const auto* error = std::get_if<duct::schedule::TFileError>(&*reading->result)) {
        Message(window_, windowName_,
                QStringLiteral("无法打开“%1”：\n%2")
                    .arg(name, QString::fromStdString(duct::schedule::FileErrorText(*error))));
        return std::nullopt;
    }
    return std::get<duct::schedule::TSchedule>(std::move(*reading->result));
}

bool TScheduleDocument::Save()
{
    return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool TScheduleDocument::SaveAs()
{
    // An untitled document is offered "未命名.csv" in Documents; otherwise the current file's path.
    const QString suggested =
        path_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') +
                              kUntitled + kRecoveryData
                        : path_;
    QFileDialog dialog(window_, QStringLiteral("另存为"), QString(), kFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kFileSuffix);  // a name typed without one gets it, as the filter says
    dialog.selectFile(suggested);
    // A dialog closed without a file saves nothing and returns false, so a MayDiscard that called
    // it keeps the schedule.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveTo(dialog.selectedFiles().constFirst());
}

bool TScheduleDocument::SaveTo(const QString& path)
{
    using namespace duct::schedule;
    // With its results, so that a spreadsheet shows them too; the settings
    // may not compute, and then it has none.
    const TScheduleOutcome* computed = model_ && model_->computed() ? &model_->outcome() : nullptr;
    const std::string bytes = WriteSchedule(schedule_, computed, TFileKind::Csv, separator_);
    if (const auto error = WriteAtomically(path, Bytes(bytes))) {
        Message(window_, windowName_, QStringLiteral("无法保存“%1”：%2").arg(QFileInfo(path).fileName(), *error));
        return false;
    }
    // The document takes the new path only after the write committed, so a failed Save As keeps
    // the old one.
    SetPath(QFileInfo(path).absoluteFilePath());
    // Marks the stack clean first; its cleanChanged also clears the mark and removes the recovery
    // file. The calls after it cover a document without a model.
    SetUndoClean(true);
    SetModified(false);
    RemoveRecovery();
    AddRecent(path_);
    return true;
}

bool TScheduleDocument::MayDiscard()
{
    // An unchanged document is dropped without a question.
    if (!modified_)
        return true;
    const QString name = path_.isEmpty() ? kUntitled : QFileInfo(path_).fileName();
    QMessageBox box(QMessageBox::Warning, windowName_, QStringLiteral("“%1”有未保存的修改。是否保存？").arg(name),
                    QMessageBox::NoButton, window_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape or closing the box counts as 取消, which returns false.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Save();
    return box.clickedButton() == discard;
}

bool TScheduleDocument::MayClose()
{
    if (!MayDiscard())
        return false;
    // Stopped first, so that no pending write recreates the recovery file after it is removed.
    recoveryTimer_.stop();
    RemoveRecovery();
    return true;
}

bool TScheduleDocument::OfferRecovery()
{
    // Every recovery file but this document's whose session is gone, newest
    // first, until one is restored.
    const QDir folder(RecoveryFolder());
    for (const QFileInfo& file : folder.entryInfoList({kRecoveryPrefix + QLatin1Char('*') + kRecoveryData},
                                                     QDir::Files, QDir::Time)) {
        const QString base = file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
        if (base == recoveryBase_)
            continue;
        // A session that runs holds its lock open (flock, or a handle that
        // bars deleting it): only then does the removal fail. The process
        // id in the lock is not asked, since it may be this very process's.
        QLockFile lock(base + kRecoveryLock);
        lock.setStaleLockTime(0);
        lock.removeStaleLockFile();
        // The lock taken here is released when `lock` is destroyed at the end of each pass.
        if (!lock.tryLock(0))
            continue;  // its session runs
        // 放弃, or a file that cannot be read, moves on to the next older file.
        if (OfferRecoveryOf(base, file.lastModified()))
            return true;
    }
    return false;
}

void TScheduleDocument::Start(const QString& file)
{
    // Recovery is asked first, so a file named at start never silently replaces a schedule that
    // can still be restored.
    if (!OfferRecovery()) {
        if (!file.isEmpty())
            OpenFile(file);
        return;
    }
    if (!file.isEmpty())
        Message(window_, windowName_,
                QStringLiteral("已恢复未保存的表；未打开“%1”。请保存后再打开它。").arg(QFileInfo(file).fileName()));
}

bool TScheduleDocument::OfferRecoveryOf(const QString& base, const QDateTime& kept)
{
    QFile pathFile(base + kRecoveryPath);
    // An unreadable path file only loses the name: the schedule is offered as untitled.
    const QString savedPath =
        pathFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(pathFile.readAll()) : QString();
    QFile data(base + kRecoveryData);
    if (!data.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = data.readAll();
    data.close();
    auto read = duct::schedule::ReadSchedule(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                             separator_);
    if (!std::holds_alternative<duct::schedule::TSchedule>(read))
        return false;  // left as it is: not this session's to delete

    const QString name = savedPath.isEmpty() ? kUntitled : QFileInfo(savedPath).fileName();
    // The date as the window's language writes it, whatever the user's locale.
    QMessageBox box(QMessageBox::Question, windowName_,
                    QStringLiteral("上次没有正常关闭，“%1”有未保存的修改（%2）。是否恢复？")
                        .arg(name, QLocale(QLocale::Chinese, QLocale::China).toString(kept, QLocale::ShortFormat)),
                    QMessageBox::NoButton, window_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* restore = box.addButton(QStringLiteral("恢复"), QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(QStringLiteral("放弃"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(drop);
    box.exec();
    // Only the 恢复 button restores; Escape counts as 放弃.
    const bool restored = box.clickedButton() == restore;
    if (restored) {
        // Restored as modified, with the path it had, so the next Save writes to that file and the
        // stack stays unclean until then.
        Replace(std::get<duct::schedule::TSchedule>(std::move(read)), savedPath, true);
        // Kept again as this session's before the old one goes.
        if (!WriteRecovery())
            return true;
    }
    // Reached on 放弃, and on 恢复 once this session's own copy has been written.
    QFile::remove(base + kRecoveryData);
    QFile::remove(base + kRecoveryPath);
    return restored;
}

QStringList TScheduleDocument::RecentFiles() const
{
    QStringList files = Settings().value(kRecentKey).toStringList();
    // Missing files are only left out of what is returned; the stored list keeps them until
    // AddRecent or ClearRecentFiles rewrites it.
    files.removeIf([](const QString& file) { return !QFileInfo(file).isFile(); });
    return files;
}

void TScheduleDocument::ClearRecentFiles()
{
    Settings().remove(kRecentKey);
    emit recentFilesChanged();
}

QString TScheduleDocument::RecoveryFilePath() const { return recoveryBase_ + kRecoveryData; }

void TScheduleDocument::Replace(duct::schedule::TSchedule schedule, const QString& path, bool modified)
{
    schedule_ = std::move(schedule);
    SetPath(path);
    // Emitted before the clean state is set: the attached model resets on it and clears its stack,
    // and only that fresh stack is then marked clean or unclean.
    emit scheduleReplaced();
    SetUndoClean(!modified);
    SetModified(modified);
}

void TScheduleDocument::SetUndoClean(bool clean)
{
    if (!model_)
        return;
    if (clean)
        model_->undoStack().setClean();
    else
        model_->undoStack().resetClean();  // no undo comes back to a state that was never saved
}

void TScheduleDocument::SetModified(bool modified)
{
    // Equal values emit nothing, so the repeated calls from the save path and from cleanChanged
    // change the title once.
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified_);
    emit titleChanged(Title());
}

void TScheduleDocument::SetPath(const QString& path)
{
    if (path_ == path)
        return;
    path_ = path;
    emit filePathChanged(path_);
    emit titleChanged(Title());
}

void TScheduleDocument::AddRecent(const QString& path)
{
    QSettings settings = Settings();
    QStringList files = settings.value(kRecentKey).toStringList();
    // A path already listed moves to the front rather than appearing twice; with 8 entries and a
    // new ninth, the oldest is dropped.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    settings.setValue(kRecentKey, files);
    emit recentFilesChanged();
}

bool TScheduleDocument::WriteRecovery()
{
    // An unmodified document has nothing that the file on disk lacks.
    if (!modified_)
        return false;
    // The lock is taken on the first write only and held until RemoveRecovery, marking this
    // session's files as live to another program's OfferRecovery.
    if (!recoveryLock_) {
        QDir().mkpath(RecoveryFolder());
        recoveryLock_ = std::make_unique<QLockFile>(recoveryBase_ + kRecoveryLock);
        recoveryLock_->setStaleLockTime(0);
        // Zero wait: when the lock cannot be had at once, nothing is written, and the next change
        // tries again.
        if (!recoveryLock_->tryLock(0)) {
            recoveryLock_.reset();
            return false;
        }
    }
    // A failed write leaves the last one kept: nothing to tell the user
    // while typing.
    return !WriteAtomically(recoveryBase_ + kRecoveryPath, path_.toUtf8()) &&
           !WriteAtomically(recoveryBase_ + kRecoveryData,
                            Bytes(duct::schedule::WriteSchedule(schedule_, nullptr, duct::schedule::TFileKind::Csv,
                                                                separator_)));
}

void TScheduleDocument::RemoveRecovery()
{
    // Stops a pending write that would otherwise recreate the files just removed.
    recoveryTimer_.stop();
    QFile::remove(recoveryBase_ + kRecoveryData);
    QFile::remove(recoveryBase_ + kRecoveryPath);
    recoveryLock_.reset();  // unlocks, removing the lock file
}

}  // namespace ui
