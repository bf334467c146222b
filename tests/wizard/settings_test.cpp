// The sheet's settings: profile values read at start and stored at exit
// (after Cancel too), the main product's colour options, the exchange with
// its empty-field rule, the command line and the search library's flags;
// damaged and unreadable settings files and absurd colour options.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QtTest>
#include <sstream>

#include "../RootAccess.h"
#include "TestSupport.h"
#include "search/Profile.h"
#include "wizard/CommandLine.h"
#include "wizard/CompCtrl.h"
#include "wizard/EvalPage.h"
#include "wizard/Exchange.h"
#include "wizard/QtText.h"
#include "wizard/SamplePage.h"
#include "wizard/SettingsProfile.h"
#include "wizard/TandrelSheet.h"

namespace {
// Application name used twice: with the organisation "Pellucor" it opens the sheet's own QSettings
// store, and WriteSettingsFile takes it as the name of the sheet's settings file.
const QString kTandrel = QStringLiteral("Tandrel");
// Name of the main product's settings file, whose [Options] section supplies the colours the sheet
// shows.
const QString kZy32 = QStringLiteral("ZY32");

// The tests write raw bytes here (damaged files, the .bak check) instead of going through
// WriteSettingsFile. One test also makes a folder at this path so that saving fails.
QString OwnFile(const CTestEnvironment& env) { return env.Path() + QStringLiteral("/config/Pellucor/Tandrel.conf"); }

// QVERIFY and QCOMPARE in a void helper return only from the helper, so a failed write is recorded
// but the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QVERIFY(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Bytes of a literal that may hold NULs, without its terminator.
template <size_t N>
QByteArray Bytes(const char (&text)[N]) {
  // The length constructor keeps embedded NULs; the one-argument QByteArray constructor would stop
  // at the first one. N - 1 drops the literal's terminator.
  return QByteArray(text, N - 1);
}

// An unopenable file gives an empty array, so a missing .bak never equals the non-empty content it
// is compared with.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// Each private slot is one test and builds its own CTestEnvironment. Its Path() holds the config
// files, and its m_aMessages list is checked for reports.
class SettingsTest : public QObject {
  Q_OBJECT

private slots:
  // Before LoadSettings the sheet holds the default colours 255 and 0xFF0000. The %20 in the keys
  // stands for the spaces in "Search Expression" and the other keys. The quotes around "x, y" make
  // the INI reader return one string rather than a two-item list.
  void loadReadsTheProfileAndTheColours() {
    CTestEnvironment env;
    env.WriteSettingsFile(kTandrel, QStringLiteral("[Settings]\nSearch%20Expression=a+b\n"
                                                   "Replace%20Expression=\"x, y\"\nCase%20Sensitive=1\n"));
    env.WriteSettingsFile(kZy32, QStringLiteral("[Options]\nString%20Color=65280\nFile%20Color=255\n"));
    CTandrelSheet sheet;
    QCOMPARE(sheet.m_crString, 255u);
    QCOMPARE(sheet.m_crFile, 0xFF0000u);
    sheet.LoadSettings();
    QCOMPARE(sheet.m_strSearch, std::u16string(u"a+b"));
    QCOMPARE(sheet.m_strReplace, std::u16string(u"x, y"));
    QCOMPARE(sheet.m_bCaseSensitive, 1);
    QCOMPARE(sheet.m_crString, 65280u);
    QCOMPARE(sheet.m_crFile, 255u);
  }

  // With no settings files at all, loading leaves both expressions empty, the case flag at 0 and
  // the default colours.
  void missingProfileGivesEmptyValues() {
    CTestEnvironment env;
    CTandrelSheet sheet;
    sheet.LoadSettings();
    QVERIFY(sheet.m_strSearch.empty());
    QVERIFY(sheet.m_strReplace.empty());
    QCOMPARE(sheet.m_bCaseSensitive, 0);
    QCOMPARE(sheet.m_crString, 255u);
    QCOMPARE(sheet.m_crFile, 0xFF0000u);
  }

  void optionColor_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<uint>("color");
    // This is m_crFile's value before the read. The rows expect it back whenever ReadOptionColor
    // returns false, so a rejected value leaves the output untouched.
    const uint kDefault = 0xFF0000;
    QTest::newRow("decimal text") << QStringLiteral("255") << true << 255u;
    QTest::newRow("sign") << QStringLiteral("+65280") << true << 65280u;
    // The INI quotes and \t escape give " \t-12abc". Leading white space is skipped, the sign is
    // taken, reading stops at 'a', and -12 stored as 32 bits is 0xFFFFFFF4. Likewise "0xFF" reads
    // only the leading 0.
    QTest::newRow("white space, sign, stops at a letter") << QStringLiteral("\" \\t-12abc\"") << true << 0xFFFFFFF4u;
    QTest::newRow("hexadecimal text gives 0") << QStringLiteral("0xFF") << true << 0u;
    QTest::newRow("no digits gives 0") << QStringLiteral("red") << true << 0u;
    QTest::newRow("empty text gives 0") << QString() << true << 0u;
    QTest::newRow("too big is held to 32 bits") << QStringLiteral("99999999999") << true << 0x7FFFFFFFu;
    // 3 digits plus 126 'x' make 129 characters. With a terminator that is 130 UTF-16 units,
    // exactly 260 bytes; the next row's 130 characters need 262 and are refused.
    QTest::newRow("129 characters fit in 260 bytes") << QStringLiteral("255") + QString(126, u'x') << true << 255u;
    QTest::newRow("130 characters are too long") << QStringLiteral("255") + QString(127, u'x') << false << kDefault;
    // "@ByteArray(...)" and "@Variant(...)" are the INI format's typed values, and "255, 0" reads
    // as a list. None of them is text, so each leaves the default.
    QTest::newRow("binary value is ignored") << QStringLiteral("@ByteArray(255)") << false << kDefault;
    QTest::newRow("number of another type is ignored") << QStringLiteral("@Variant(\\0\\0\\0\\x2\\0\\0\\0\\xff)") << false
                                                       << kDefault;
    QTest::newRow("list is ignored") << QStringLiteral("255, 0") << false << kDefault;
    // Out-of-range numbers clamp like a 32-bit signed parse: 99999999999 gives 0x7FFFFFFF and
    // -99999999999 gives 0x80000000.
    QTest::newRow("too small is held to 32 bits") << QStringLiteral("-99999999999") << true << 0x80000000u;
    QTest::newRow("129 digits are held to 32 bits") << QString(129, u'9') << true << 0x7FFFFFFFu;
    QTest::newRow("digits of another script give 0") << QStringLiteral("\u0663\uFF15") << true << 0u;
  }
  // Checks ReadOptionColor on its own first, then that a full LoadSettings puts the same value
  // into m_crFile.
  void optionColor() {
    QFETCH(QString, line);
    QFETCH(bool, read);
    QFETCH(uint, color);
    CTestEnvironment env;
    env.WriteSettingsFile(kZy32, QStringLiteral("[Options]\nFile%20Color=") + line + u'\n');
    CTandrelSheet sheet;
    uint32_t value = sheet.m_crFile;
    QCOMPARE(sheet.ReadOptionColor(QStringLiteral("File Color"), &value), read);
    QCOMPARE(value, color);
    sheet.LoadSettings();
    QCOMPARE(sheet.m_crFile, color);
    QCOMPARE(sheet.m_crString, 255u);  // "String Color" is missing: the default stays
  }

  // Whatever the number, the pane shows its low 24 bits as an opaque colour.
  void absurdColourIsShownAsItsLowBytes_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("shown");
    // The number's low byte is red, then green, then blue. -12 is 0xFFFFFFF4, so red is 0xF4.
    // -16711936 is 0xFF00FF00, whose low 24 bits 0x00FF00 give pure green. The clamped 0x7FFFFFFF
    // gives white and 0x80000000 black.
    QTest::newRow("negative") << QStringLiteral("-12") << QColor(0xF4, 0xFF, 0xFF);
    QTest::newRow("too big") << QStringLiteral("99999999999") << QColor(0xFF, 0xFF, 0xFF);
    QTest::newRow("too small") << QStringLiteral("-99999999999") << QColor(0, 0, 0);
    QTest::newRow("high byte set") << QStringLiteral("-16711936") << QColor(0, 0xFF, 0);
  }
  // Three next() calls reach the evaluation page, which the test asserts. processEvents lets the
  // page fill its sample before the cursor reads the format. The alpha check shows the number's
  // high byte never becomes transparency.
  void absurdColourIsShownAsItsLowBytes() {
    QFETCH(QString, line);
    QFETCH(QColor, shown);
    CTestEnvironment env;
    env.WriteSettingsFile(kZy32, QStringLiteral("[Options]\nString%20Color=") + line + u'\n');
    CTandrelSheet sheet;
    sheet.show();
    sheet.SamplePage()->m_editSearch->setText(QStringLiteral("b"));
    sheet.SamplePage()->m_editReplace->setText(QStringLiteral("Z"));
    std::u16string sample = u"abc";
    sheet.SamplePage()->m_ctlSample->ExchangeText(sample, true);
    for (int i = 0; i < 3; ++i) sheet.next();
    QCOMPARE(sheet.currentId(), int(CTandrelSheet::kEvalPage));
    QCoreApplication::processEvents();
    QTextCursor cursor(sheet.EvalPage()->m_ctlSample->document());
    cursor.setPosition(2);  // the format of "b"
    QCOMPARE(cursor.charFormat().foreground().color(), shown);
    QCOMPARE(cursor.charFormat().foreground().color().alpha(), 255);
  }

  // A damaged settings file: what can be read is used, the rest has its
  // defaults, and nothing readable is lost when the settings are stored.
  void damagedSettingsKeepWhatCanBeRead_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("caseFlag");
    QTest::addColumn<bool>("reported");
    // Every row except the noise row keeps these readable lines. "reported" tells whether loading
    // shows one message: malformed lines and headers are reported. A bad value inside a
    // well-formed line is not reported and only falls back to its default, as with the case flag
    // 0.
    const QByteArray good = "[Settings]\nSearch%20Expression=good\nCase%20Sensitive=1\n";
    QTest::newRow("line without a value") << good + "this line has no value\n" << "good" << 1 << true;
    QTest::newRow("section header without its bracket") << QByteArray("[Broken\nx=1\n") + good << "good" << 1 << true;
    QTest::newRow("cut inside a key") << good + "Replace%20Expr" << "good" << 1 << true;
    QTest::newRow("cut inside a section header") << good + "[Fla" << "good" << 1 << true;
    QTest::newRow("garbage bytes before the sections")
        << Bytes("\x01\xFE\xFF\x7F" "garbage\xC3\n") + good << "good" << 1 << true;
    QTest::newRow("NUL in another value")
        << good + Bytes("Replace%20Expression=a\0b\n") << "good" << 1 << false;
    QTest::newRow("broken escapes in another value")
        << good + "Replace%20Expression=a\\xZZ\\q\"\n" << "good" << 1 << false;
    QTest::newRow("broken escape in a key") << good + "Re%zzplace=1\n" << "good" << 1 << false;
    QTest::newRow("unreadable case flag")
        << QByteArray("[Settings]\nSearch%20Expression=good\nCase%20Sensitive=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1\\0\\xff)\n")
        << "good" << 0 << false;
    QTest::newRow("case flag that is no number")
        << QByteArray("[Settings]\nSearch%20Expression=good\nCase%20Sensitive=yes\n") << "good" << 0 << false;
    QByteArray noise;
    // 167 is odd, so i * 167 + 13 runs through all 256 byte values for i below 256. Over 512 steps
    // each byte value appears exactly twice, the same on every run.
    for (int i = 0; i < 512; ++i) noise += char((i * 167 + 13) % 256);
    QTest::newRow("nothing but noise") << noise << "" << 0 << true;
  }
  // Load first. If a report is expected, it must name the .bak path, and the .bak must hold the
  // original bytes unchanged. The sheet's destruction then rewrites the file, and the [Flags]
  // section written outside the sheet must come through.
  void damagedSettingsKeepWhatCanBeRead() {
    QFETCH(QByteArray, content);
    QFETCH(QString, search);
    QFETCH(int, caseFlag);
    QFETCH(bool, reported);
    CTestEnvironment env;
    // Another section of the file, which must outlive the rewrite.
    const QByteArray file = "[Flags]\nUNIX%20RegExp=1\n" + content;
    WriteBytes(OwnFile(env), file);
    {
      CTandrelSheet sheet;
      sheet.LoadSettings();
      QCOMPARE(tandrel::ToQ(sheet.m_strSearch), search);
      QCOMPARE(sheet.m_bCaseSensitive, caseFlag);
      QCOMPARE(env.m_aMessages.size(), reported ? 1 : 0);
      if (reported) {
        QVERIFY(env.m_aMessages[0].contains(QStringLiteral("could not be read")));
        QVERIFY(env.m_aMessages[0].contains(OwnFile(env) + QStringLiteral(".bak")));
        QCOMPARE(ReadBytes(OwnFile(env) + QStringLiteral(".bak")), file);
      }
    }  // stores the settings
    QCOMPARE(env.m_aMessages.size(), reported ? 1 : 0);  // storing worked and says nothing
    // The unreadable line itself is not carried into the rewritten file.
    QVERIFY(!ReadBytes(OwnFile(env)).contains("this line has no value"));
    QSettings settings(QStringLiteral("Pellucor"), kTandrel);
    // NoError shows the rewritten file parses cleanly in the INI format.
    QCOMPARE(settings.status(), QSettings::NoError);
    QCOMPARE(settings.value(QStringLiteral("Settings/Search Expression")).toString(), search);
    QCOMPARE(settings.value(QStringLiteral("Settings/Case Sensitive")).toInt(), caseFlag);
    QCOMPARE(settings.value(QStringLiteral("Flags/UNIX RegExp")).toInt(), 1);
  }

  // The file may be damaged after it was read (by hand, while the wizard
  // runs); writing over it is still a success and no cause for a message.
  void storingOverADamagedFileWorksWithoutAMessage() {
    // LoadSettings is never called here, yet destruction still stores m_strSearch over the damaged
    // file. The checks below show [Flags] is kept.
    CTestEnvironment env;
    WriteBytes(OwnFile(env), "[Flags]\nUNIX%20RegExp=1\nthis line has no value\n[Settings]\nSearch%20Expression=old\n");
    {
      CTandrelSheet sheet;
      sheet.m_strSearch = u"new";
    }
    QVERIFY(env.m_aMessages.isEmpty());
    QSettings settings(QStringLiteral("Pellucor"), kTandrel);
    QCOMPARE(settings.value(QStringLiteral("Settings/Search Expression")).toString(), QStringLiteral("new"));
    QCOMPARE(settings.value(QStringLiteral("Flags/UNIX RegExp")).toInt(), 1);
  }

  // The unclosed "[Broken" header causes the report; the older .bak content is overwritten, not
  // kept.
  void keptCopyReplacesAnOlderOne() {
    CTestEnvironment env;
    WriteBytes(OwnFile(env) + QStringLiteral(".bak"), "older copy");
    const QByteArray file = "[Settings]\nSearch%20Expression=s\n[Broken\n";
    WriteBytes(OwnFile(env), file);
    CTandrelSheet sheet;
    sheet.LoadSettings();
    QCOMPARE(env.m_aMessages.size(), 1);
    QCOMPARE(ReadBytes(OwnFile(env) + QStringLiteral(".bak")), file);
  }

  // Unclosed header, a key without a value, a NUL and a 0xFF byte: both colours keep their
  // defaults and no message is shown.
  void damagedOptionsKeepTheDefaultColours() {
    CTestEnvironment env;
    WriteBytes(env.Path() + QStringLiteral("/config/Pellucor/ZY32.conf"),
               Bytes("[Options\nString%20Color\n\0\xFF[Options]\nFile%20Color"));
    CTandrelSheet sheet;
    sheet.LoadSettings();
    QCOMPARE(sheet.m_crString, 255u);
    QCOMPARE(sheet.m_crFile, 0xFF0000u);
    QVERIFY(env.m_aMessages.isEmpty());  // the main product's options are not ours to report
  }

  void unreadableSettingsFileStartsWithDefaults() {
    CTestEnvironment env;
    env.WriteSettingsFile(kTandrel, QStringLiteral("[Settings]\nSearch%20Expression=hidden\nCase%20Sensitive=1\n"));
    // Clearing every permission is meant to make the read fail. The probe below skips the test
    // where it does not.
    QVERIFY(QFile::setPermissions(OwnFile(env), QFileDevice::Permissions()));
    const tandrel_test::CFilePermissionsHold hold;  // also when the tests run as root
    if (QFile(OwnFile(env)).open(QIODevice::ReadOnly)) QSKIP("file permissions do not stop this user from reading");
    {
      CTandrelSheet sheet;
      sheet.LoadSettings();
      QVERIFY(sheet.m_strSearch.empty());
      QCOMPARE(sheet.m_bCaseSensitive, 0);
      sheet.m_strSearch = u"mine";
    }
    // Stored, or reported with the expression: never lost without a word.
    QFile::setPermissions(OwnFile(env), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (env.m_aMessages.isEmpty())
      QCOMPARE(QSettings(QStringLiteral("Pellucor"), kTandrel).value(QStringLiteral("Settings/Search Expression")).toString(),
               QStringLiteral("mine"));
    else
      QVERIFY(env.m_aMessages.last().contains(QStringLiteral("mine")));
  }

  // Empty and absent command-line fields alike leave the profile value, as the "both empty" row
  // shows. Only non-empty fields replace "p" and "r".
  void exchangeNeverClearsAProfileValue_data() {
    QTest::addColumn<bool>("hasSearch");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("hasReplace");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("wantSearch");
    QTest::addColumn<QString>("wantReplace");
    QTest::newRow("no fields") << false << QString() << false << QString() << "p" << "r";
    QTest::newRow("both fields") << true << "s2" << true << "r2" << "s2" << "r2";
    QTest::newRow("empty search, replace given") << true << "" << true << "r2" << "p" << "r2";
    QTest::newRow("search only") << true << "s2" << false << QString() << "s2" << "r";
    QTest::newRow("both empty") << true << "" << true << "" << "p" << "r";
  }
  void exchangeNeverClearsAProfileValue() {
    QFETCH(bool, hasSearch);
    QFETCH(QString, search);
    QFETCH(bool, hasReplace);
    QFETCH(QString, replace);
    QFETCH(QString, wantSearch);
    QFETCH(QString, wantReplace);
    CTestEnvironment env;
    env.WriteSettingsFile(kTandrel, QStringLiteral("[Settings]\nSearch%20Expression=p\nReplace%20Expression=r\n"));
    std::ostringstream out;
    // The third argument is the print-on-finish flag; it is off here, so nothing is expected in
    // out.
    CCommandLineExchange exchange(hasSearch ? std::optional(tandrel::FromQ(search)) : std::nullopt,
                                  hasReplace ? std::optional(tandrel::FromQ(replace)) : std::nullopt, false, out);
    CTandrelSheet sheet(&exchange);
    sheet.LoadSettings();
    QCOMPARE(tandrel::ToQ(sheet.m_strSearch), wantSearch);
    QCOMPARE(tandrel::ToQ(sheet.m_strReplace), wantReplace);
  }

  void printOnFinishWritesOneJsonObject() {
    std::ostringstream out;
    CCommandLineExchange exchange(std::nullopt, std::nullopt, true, out);
    QVERIFY(exchange.WriteFields(u"a\"b\\c\u00E9\n", std::u16string(u"x\xD800")));
    QCOMPARE(QString::fromStdString(out.str()),
             QStringLiteral("{\"search\":\"a\\\"b\\\\c\\u00E9\\u000A\",\"replace\":\"x\\uD800\"}\n"));

    std::ostringstream silent;
    CCommandLineExchange quiet(std::nullopt, std::nullopt, false, silent);
    QVERIFY(!quiet.WriteFields(u"a", u"b"));
    QVERIFY(silent.str().empty());
  }

  // reject() must store the values loaded at start: "edited" never reaches the file, and the other
  // two values come back as they were.
  void cancelStoresTheValuesTheFieldsHadBeforeTheEdits() {
    CTestEnvironment env;
    env.WriteSettingsFile(kTandrel, QStringLiteral("[Settings]\nSearch%20Expression=old\n"
                                                   "Replace%20Expression=R\nCase%20Sensitive=1\n"));
    {
      CTandrelSheet sheet;
      sheet.show();
      QCOMPARE(sheet.SamplePage()->m_editSearch->text(), QStringLiteral("old"));
      sheet.SamplePage()->m_editSearch->setText(QStringLiteral("edited"));
      sheet.reject();
    }
    QSettings settings(QStringLiteral("Pellucor"), kTandrel);
    QCOMPARE(settings.value(QStringLiteral("Settings/Search Expression")).toString(), QStringLiteral("old"));
    QCOMPARE(settings.value(QStringLiteral("Settings/Replace Expression")).toString(), QStringLiteral("R"));
    QCOMPARE(settings.value(QStringLiteral("Settings/Case Sensitive")).toInt(), 1);
  }

  // The sheet's destruction saves the settings, which fails here. The message carries both
  // expressions so the user still has them.
  void unwritableSettingsAreReportedWithTheExpressions() {
    CTestEnvironment env;
    // A folder where the settings file belongs cannot be written, even by root.
    QVERIFY(QDir().mkpath(env.Path() + QStringLiteral("/config/Pellucor/Tandrel.conf")));
    {
      CTandrelSheet sheet;
      sheet.m_strSearch = u"keep+[0-9]";
      sheet.m_strReplace = u"%1>";
    }  // the sheet stores its settings when it goes
    QCOMPARE(env.m_aMessages.size(), 1);
    QVERIFY(env.m_aMessages[0].contains(QStringLiteral("could not be saved")));
    QVERIFY(env.m_aMessages[0].contains(QStringLiteral("keep+[0-9]")));
    QVERIFY(env.m_aMessages[0].contains(QStringLiteral("%1>")));
  }

  // The success case of the test above: a stored value and an empty message list.
  void storedSettingsGiveNoMessage() {
    CTestEnvironment env;
    {
      CTandrelSheet sheet;
      sheet.m_strSearch = u"x";
    }
    QVERIFY(env.m_aMessages.isEmpty());
    QCOMPARE(QSettings(QStringLiteral("Pellucor"), kTandrel).value(QStringLiteral("Settings/Search Expression")).toString(),
             QStringLiteral("x"));
  }

  // In the INI format a leading '@' marks a typed value and an unquoted comma a list. Storing must
  // escape both, along with the quotes, backslashes and non-ASCII text.
  void storedValuesSurviveTheirOwnFormat() {
    // Commas, quotes, backslashes, a leading '@' and non-ASCII text come back as they were.
    CTestEnvironment env;
    const std::u16string search = u"@a, b;\"c\"\\d \u00E9\u4E2D";
    {
      CTandrelSheet sheet;
      sheet.m_strSearch = search;
      sheet.m_strReplace = u" %1 ";
      sheet.m_bCaseSensitive = 1;
    }
    CTandrelSheet again;
    again.LoadSettings();
    QCOMPARE(again.m_strSearch, search);
    QCOMPARE(again.m_strReplace, std::u16string(u" %1 "));
    QCOMPARE(again.m_bCaseSensitive, 1);
  }

  // CSettingsProfile serves [Flags] to the search library once set; nullptr goes back to the
  // library's default reading. After a fresh environment without the file, the same profile
  // answers with the given default 7. So its answer follows the files present now, not what it saw
  // first.
  void unixFlagReachesTheSearchLibrary() {
    CTestEnvironment env;
    env.WriteSettingsFile(kTandrel, QStringLiteral("[Flags]\nUNIX%20RegExp=1\n"));
    CSettingsProfile profile;
    SetSearchProfile(&profile);
    QVERIFY(IsUnixSyntax());
    SetSearchProfile(nullptr);
    QVERIFY(!IsUnixSyntax());
    CTestEnvironment none;
    QCOMPARE(profile.GetProfileInt(u"Flags", u"UNIX RegExp", 7), 7);
  }

  // "--search=" is an accepted empty value, while a bare "--search" lacks its value. The flag
  // takes no value, so "=1" is an error.
  void commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("print");
    QTest::newRow("search and print") << QStringList{"--search", "a b", "--print-on-finish"} << true << "a b" << true;
    QTest::newRow("inline empty value") << QStringList{"--search="} << true << "" << false;
    QTest::newRow("missing value") << QStringList{"--search"} << false << QString() << false;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << QString() << false;
    QTest::newRow("flag with a value") << QStringList{"--print-on-finish=1"} << false << QString() << false;
  }
  // error is empty exactly when parsing succeeds. value_or lets an absent search compare as the
  // empty string.
  void commandLine() {
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(QString, search);
    QFETCH(bool, print);
    CTandrelOptions options;
    QString error;
    QCOMPARE(ParseCommandLine(args, options, error), ok);
    QCOMPARE(error.isEmpty(), ok);
    if (!ok) return;
    QCOMPARE(tandrel::ToQ(options.search.value_or(u"")), search);
    QCOMPARE(options.printOnFinish, print);
  }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
