#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cwr::app {
namespace {

// Qt's texts that its Chinese translation lacks: the file dialog's type column
// ("Folder", "txt File") comes from a context the translation does not hold.
class MissingQtTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        static const struct {
            const char* context;
            const char* english;
            const char* chinese;
        } kTexts[] = {
            {"QAbstractFileIconProvider", "Folder", "文件夹"},
            {"QAbstractFileIconProvider", "File", "文件"},
            {"QAbstractFileIconProvider", "%1 File", "%1 文件"},
            {"QAbstractFileIconProvider", "Drive", "驱动器"},
            {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
        };
        for (const auto& t : kTexts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.english) == 0)
                return QString::fromUtf8(t.chinese);
        return QString();
    }
};

// The file model with its size ("866 字节", not "866 bytes") and "date
// modified" columns in the Chinese form.
class ChineseDates : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 1 && !files->isDir(source))
            return chinese.formattedDataSize(files->size(source));
        if (index.column() == 3)
            return chinese.toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void UseChineseDates(QFileDialog* dialog) {
    dialog->setProxyModel(new ChineseDates(dialog));
}

bool InstallQtTranslations(QCoreApplication& app) {
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    QLocale locale = QLocale::system();
    if (locale.language() != QLocale::Chinese) {
        locale = QLocale(QLocale::Chinese, QLocale::China);
        // Texts Qt takes from the default locale (the file types of the file
        // dialog) in Chinese too; numbers are written in the C form anyway.
        QLocale::setDefault(locale);
    }
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString ChineseSystemError(const QString& text) {
    // The errno texts of the C library, which Qt passes on untranslated.
    static const struct {
        const char* english;
        const char* chinese;
    } kPhrases[] = {
        {"No such file or directory", "没有那个文件或目录"},
        {"Permission denied", "权限不够"},
        {"Is a directory", "是一个目录"},
        {"Not a directory", "不是目录"},
        {"No space left on device", "设备上没有空间"},
        {"Read-only file system", "只读文件系统"},
        {"File name too long", "文件名过长"},
        {"Disk quota exceeded", "超出磁盘限额"},
        {"Input/output error", "输入/输出错误"},
        {"Too many open files", "打开的文件过多"},
        {"Operation not permitted", "不允许的操作"},
        {"File exists", "文件已存在"},
        {"Unknown error", "未知错误"},
    };
    QString chinese = text;
    for (const auto& phrase : kPhrases)
        chinese.replace(QLatin1String(phrase.english), QString::fromUtf8(phrase.chinese),
                        Qt::CaseInsensitive);
    return chinese;
}

}  // namespace cwr::app
