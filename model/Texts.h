// Every text the programs and the tool show, each under its own id, in one
// catalogue: the windows' captions and spoken names, the boxes' messages and
// the tool's texts, as UTF-8, in Hungarian and beside it in English. Register
// and stage names, "A*"/"F*", entries such as "RAW(i1)" and the forwarding log
// are the machine's notation, not texts, and read the same in both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tesmarin {

// The value of an id is also its place in Catalogue: the enumerators count up from 0 and Text uses
// the number as an array index. A new id therefore needs its entry at the same place in Catalogue,
// and moving an id means moving its entry too. The underlying type is 16 bits wide because there
// are more than 256 ids, which a single byte could not number. An id may change its number between
// builds when another is put in front of it, so the number is no good as something to save.
enum class TextId : std::uint16_t {
    // Boxes, and the parser's messages.
    ErrorCaption,
    AppCaption,
    Format,
    // Said of a store, whose right side has to be a plain operand: the message refuses an
    // expression there. The texts from Format to BadSymbol are whole messages with no placeholder
    // and no trailing colon, so they can be shown without FormatText and nothing needs to be
    // appended.
    StoreSourceExpression,
    TypeErrorOperand1,
    TypeErrorOperand2,
    BadOperation,
    BadRegisterName,
    BadMemoryRef,
    BadSymbol,
    // The limit of 59 is written out in digits in both languages. A changed limit needs both texts
    // edited, and StatesNumber can compare a message with the constant: it finds 59 in "at most 59
    // characters" but would not accept 5 or 9 there, since neither stands alone.
    LineTooLong,
    // The 8 here is the same program size that ToolBadRows and ToolBadInstructions state as the
    // top of their ranges. The three texts have to change together, in both languages, when the
    // number of instructions a program can hold changes.
    ProgramFull,
    MoveNeedsBoth,
    // Files and pictures the programs cannot use, and why (after "…: ").
    CannotOpen,
    // Ends in a colon and a space, as CannotOpen and PictureMissing do, so the file's name can be
    // appended directly. These texts hold no placeholder: appending is plain joining, and a
    // percent sign in a file name is not touched because FormatText has no part in it.
    CannotSave,
    PictureMissing,
    // The first of the reasons that follow a colon. A reason begins in lower case and has no full
    // stop, because it continues a line that another text began, as in "Could not open: x.mmp: no
    // such file or folder". A new reason has to keep that shape in both languages or the joined
    // line reads as two broken sentences.
    NoSuchFile,
    NoPermission,
    IsFolder,
    // Files "Betölt" refuses before reading, the disk's other refusals a save
    // meets (after "…: "), and the windows' box for an error nothing handled.
    NotRegularFile,
    // The program's own limit, stated as 64 MB in both languages. It is a different refusal from
    // FileSizeLimit, which speaks of the largest size allowed having been reached, and from
    // ReasonTooLarge, which gives no figure. Keeping the three apart lets the user tell whether
    // the file, a quota or the system is in the way.
    FileTooLarge,
    FileSizeLimit,
    DiskFull,
    NameTooLong,
    ReadOnlyDisk,
    UnexpectedError,
    OutOfMemory,
    // For an error that brings no description of its own. It is a lower-case fragment like
    // OutOfMemory, so either one can complete UnexpectedError: "Unexpected error: unknown error".
    UnknownError,
    // The editor frame.
    Registers,
    FloatRegisters,
    MemoryRef,
    Operations,
    NextInstruction,
    New,
    Insert,
    Delete,
    Program,
    Load,
    Save,
    DataDeps,
    Determine,
    Forwarding,
    Move,
    // Move, MoveAt and MoveInFront are pieces of one sentence spoken around two instructions.
    // Hungarian puts an ending after the first and a word after the second ("Mozgasd i1 -at i2
    // elé"), where English puts "in front of" between them. The ids thus stand for positions in
    // the sentence, and a piece cannot be translated by itself without looking at the other two.
    MoveAt,
    MoveInFront,
    // The file dialogs.
    OpenFilter,
    // Two semicolons separate the choices in a filter, and the pattern in brackets is what selects
    // the files. OpenFilter offers a second choice that shows all files, while saving offers just
    // the *.mmp pattern. The patterns have to be the same in both languages; the words before the
    // brackets are the part to translate.
    SaveFilter,
    // The chart frame.
    ClockCycles,
    Instruction,
    Step,
    // Names the key F5 inside the text, and StatusKeysInTextBox names it again. Giving the step
    // another key means editing both texts in both languages, since the key is not passed in as an
    // argument.
    StepTip,
    // The main windows.
    ClearResult,
    ClearAll,
    PipeType,
    // SimplePipe and SplitFetchPipe are short enough to stand inside another text: with "Simple"
    // as %1, ExportHeadingPipe gives "Simple pipe". A longer wording here would lengthen such
    // headings as well.
    SimplePipe,
    SplitFetchPipe,
    // What a screen reader says for a control whose caption does not name it.
    SpokenInstrEdit,
    // Has the same words as Program, and several other Spoken texts also repeat a caption. They
    // are separate ids so that what is read aloud can be made clearer without changing what is
    // drawn, and the other way round. None of them carries the "&" that menu texts use, which has
    // no meaning when spoken.
    SpokenProgramMemo,
    SpokenDataDeps,
    SpokenToMoveBox,
    SpokenWhereToBox,
    SpokenClockGrid,
    SpokenINumGrid,
    SpokenInstrGrid,
    SpokenChartScroll,
    SpokenFwdMemo,
    SpokenPipeImage,
    // Why a cell holds "A*" or "F*": %1 the held instruction, %2 the register,
    // %3 the other instruction, %4 a pipeline register or stage; %A<n> is the
    // article that goes before argument n.
    HoldRawForwarded,
    // Leaves out %4, since a value read from the register file comes from no pipeline register.
    // FormatText ignores arguments that a pattern does not mention, so the reasons can all be
    // filled from one argument list in the agreed order. An argument that is mentioned but not
    // given becomes empty text, which would leave a hole in the sentence instead of an error.
    HoldRawRegisterFile,
    // Here %3 is a store and %2 is its base register, so the store produces no value for the
    // waiting instruction. That is why the text says what stage the store still has to pass, where
    // the other RAW reasons say who produces %2.
    HoldRawStore,
    HoldWar,
    // States the one-cycle limit of the write-after-write rule in the sentence itself, and
    // LegendText and the usual F* explanation rest on the same rule. If the machine held the
    // instruction for longer, all of these texts would become untrue.
    HoldWaw,
    // Takes the occupied stage as %4 and the occupant as %3, and has no use for %2. The Hungarian
    // article is chosen from the stage's name: Article gives "az" for EX because E is read with a
    // vowel, but "a" for MEM, which is read as a word.
    HoldOccupied,
    // Begins with a space and stands in brackets, so it can be added straight after a reason. The
    // Hungarian article depends on the number: cycle 5 gives " (az 5. ciklusig)" and cycle 7 gives
    // " (a 7. ciklusig)", because NumberArticle looks at how the number is pronounced. English
    // needs no such choice: " (until cycle 5)".
    HoldUntil,
    // The run's statistics, in the tool's "--explain" and the status line.
    ExplainHeading,
    StatsHeading,
    StatCycles,
    // The length of the finished run, as against StatCycles, which can be lower while the run is
    // still being stepped. StatusLine shows the same kind of pair as "%1 / %2".
    StatCyclesTotal,
    StatFetched,
    StatFinished,
    StatCpi,
    StatRaw,
    StatWar,
    StatWaw,
    StatOccupied,
    StatForwardings,
    StatWithForwarding,
    StatWithoutForwarding,
    StatOtherPipe,
    CycleUnit,
    // A dash for a figure that cannot be given. StatusLineOtherUnknown has the same dash typed
    // into its own text, so a different sign has to be changed in both places to look the same
    // everywhere.
    NoFigure,
    // Uses all nine placeholders that FormatText knows. A tenth value cannot be added here,
    // because "%10" would be read as argument 1 followed by a "0"; further figures go into a text
    // of their own, as with StatusLineOther. Arguments are text, so numbers must be formatted
    // first, the CPI with TwoDecimals and the decimal separator of the language, for instance
    // "1,75" in Hungarian and "1.75" in English.
    StatusLine,
    // Starts with the same " · " separator that divides the figures of StatusLine, so it can be
    // joined to the end of that line. %1 names the other setting and %2 its cycles, which gives "
    // · Without forwarding: 14 cycles". StatusLineOtherUnknown is for the case with no number and
    // so mentions %1 alone.
    StatusLineOther,
    StatusLineOtherUnknown,
    // The menu bar and the status line's messages.
    MenuFile,
    // A separate id from Load, because a menu entry carries two marks that the button does not:
    // "&" in front of the letter that selects it from the keyboard, and "…" when a dialog follows.
    // The letters are chosen for each language separately, so a translation has to place its own
    // "&".
    MenuLoad,
    MenuSave,
    MenuQuit,
    MenuRun,
    MenuDetermine,
    MenuStep,
    // The marked letter is inside the phrase because the first one is taken: MenuStep already uses
    // L in Hungarian and S in English, so this entry uses v and b. The entries from MenuDetermine
    // to MenuClearAll have six different letters in each language. A new entry beside them needs a
    // letter that is free in both, or pressing it no longer picks one entry.
    MenuStepBack,
    MenuRunToEnd,
    MenuClearResult,
    MenuClearAll,
    MenuHelp,
    MenuLegend,
    MenuAbout,
    LegendTitle,
    LegendText,
    AboutTitle,
    // %1 is the version, so the text must pass through FormatText before it is shown. LegendText
    // is the other long box text with line breaks, and it has no placeholder at all. The line
    // breaks are part of the text, and both languages have the same number of them.
    AboutText,
    // Quotes the captions of Step and Determine. SheetAskStep, PracticeStepRefused and
    // PracticeRunToEndRefused also mention captions by their wording, so renaming a button or menu
    // entry leaves these sentences pointing at something that is no longer on the screen until
    // they are changed too.
    StatusNeedsDetermine,
    StatusRunFinished,
    // Written as a label and a value instead of a counted noun. That way the sentence stays
    // correct for one line and for many, in English as well as in Hungarian, without a second text
    // for the singular. StatusUnreadLines and StatusTailLines follow the same pattern.
    StatusRejectedLines,
    StatusUnreadLines,
    // Reordering: the edit and view menus, a move's verdict, the best order and
    // the comparison window.
    MenuEdit,
    MenuUndo,
    MenuBestOrder,
    MenuView,
    MenuCompare,
    VerdictKept,
    // There is no space between %3 and the word after it in either language, so the argument has
    // to bring its own separator; left empty, it still gives a well-formed sentence. %5 follows
    // the bracket in the same way, which is why VerdictMore begins with its own comma or space.
    // With %5 as " and 2 more" the English ends "(R1) and 2 more: the program computes something
    // else."
    VerdictReversed,
    VerdictMore,
    VerdictMemory,
    VerdictUndone,
    // Both this and VerdictKept promise that the program's meaning is unchanged, and differ in who
    // chose the order. They may be shown just for a move that reversed no dependency;
    // VerdictReversed is the text for the other case. As in BestCycles, %1 is the cycle count
    // before and %2 the count after, so swapped arguments would report a gain as a loss.
    VerdictApplied,
    BestTitle,
    BestCurrent,
    BestFound,
    // Replaces the pair BestCurrent and BestFound when there is nothing to gain. It is a full
    // sentence with one count, while the other two are headings that each carry their own.
    BestAlready,
    BestOrders,
    BestApply,
    BestCancel,
    CompareTitle,
    CompareWhat,
    CompareForwarding,
    ComparePipe,
    CompareOrder,
    // A label without a count, unlike BestCurrent, which starts with the same words and adds "%1".
    // The two cannot be exchanged: shown without FormatText, BestCurrent would display its
    // placeholder.
    CompareCurrentOrder,
    CompareBestOrder,
    CompareNoProgram,
    BestClose,
    SpokenBestCurrentList,
    SpokenBestFoundList,
    // Export, print and copy: the menu entries, the export dialog's file
    // types (plain text takes the core's title), what the status line says
    // after an export, the print dialog.
    MenuExport,
    MenuPrint,
    MenuCopy,
    ExportTitle,
    ExportPng,
    ExportSvg,
    ExportPdf,
    ExportCsv,
    ExportHtml,
    ExportLatex,
    ExportMarkdown,
    // Ends in a colon and a space so that the name of the written file can follow, like the error
    // prefixes. StatusExerciseSaved works in the same way for an exercise.
    StatusExported,
    PrintTitle,
    CannotPrint,
    // The language menu under "Nézet": its caption reads the same in both
    // languages, and each language is named in its own words, so a student
    // finds the way back whichever language the window speaks.
    MenuLanguage,
    // Both columns of the catalogue hold the same word here, and likewise for MenuEnglish. Equal
    // texts in the two languages are therefore not a sign of a forgotten translation.
    MenuHungarian,
    MenuEnglish,
    // The run as the command-line tool prints it.
    RunDepsHeading,
    // Ends in a colon because it stands above lines of text, while SpokenFwdMemo has the same
    // words without one. RunDepsHeading and DataDeps differ in the same way, so a heading cannot
    // be replaced by the window's caption.
    RunLogHeading,
    // The command-line tool.
    Prefix,
    // Begins with a space and is in brackets, so it can close any message of the tool, just as
    // Prefix with its trailing space can open one: "tesmarin: missing program file name (help:
    // tesmarin --help)".
    HelpHint,
    // One text with its line breaks and column positions laid out by hand. It repeats facts stated
    // elsewhere: the accepted values of the options, the feature names, and the limit of 300
    // steps, which appears twice in each language and again in RunIncomplete. A new option or
    // limit has to be entered in both languages here as well as in the message that refuses it.
    // Option names and their values are typed by the user and so are not translated, but the names
    // for operands are (FÁJL, FILE).
    Usage,
    MissingCommand,
    UnknownCommand,
    UnknownOption,
    // Lists the options that check accepts, so the list must grow with the command. It ends in a
    // colon and a space for the refused option. OptionNotForBest avoids the upkeep by naming no
    // accepted options.
    OptionNotForCheck,
    RepeatedOption,
    MissingValue,
    BadSim,
    BadPipe,
    BadForwarding,
    // The range of --steps, 1 to 10000, is wider than the 300 steps at which a run without --steps
    // stops. The two numbers are separate limits: raising one gives no reason to change the other.
    BadSteps,
    BadFormat,
    SwitchWithValue,
    ExplainNeedsText,
    // A combination of options is at fault here, not a value, so the text is complete and nothing
    // is appended. ExerciseMoskarSetting states the same rule for an exercise file, where the
    // offending key is named as %1.
    MoskarSwitches,
    MissingFile,
    ExtraFile,
    CannotRead,
    CannotWrite,
    // Fits where a file's name would stand, so that input read through "-" gives "Could not read:
    // standard input" instead of a bare dash.
    StandardInput,
    RunIncomplete,
    OptionNotForBest,
    BestCycles,
    // The chart's exports (the drawn chart, the copied cells and the other
    // formats of the tool) and the tool's options that choose them.
    ExportTextColumn,
    ExportPlainTextTitle,
    ExportLegendStalled,
    // A shorter form of the F* line in LegendText, without the full stop, as ExportLegendStalled
    // is for A*. The chart in the window and the exported chart explain the same marks, so a
    // change in what a mark means has to reach both wordings.
    ExportLegendFrozen,
    ChartOnlyNeedsExport,
    // Each command has its own message because the accepted formats differ: best takes text and
    // json, exercise show takes text, markdown, html and latex, and run takes seven formats. One
    // shared message would recommend formats the command refuses.
    BestBadFormat,
    // The tool's language: a bad --lang value, a bad TESMARIN_LANG.
    BadLang,
    // Kept apart from BadLang so that the user knows where to look. A wrong TESMARIN_LANG is
    // nowhere on the command line, and a message about --lang would send the reader to an option
    // that was not given.
    BadEnvironmentLang,
    // The heading of every export and print: the machine's settings and how
    // far the run is.
    ExportHeadingPipe,
    ExportHeadingForwarding,
    ExportHeadingNoForwarding,
    ExportHeadingComplete,
    // One of three endings for the heading, according to how far the run is: ExportHeadingComplete
    // for a finished run, this one for a stopped run, and ExportHeadingNoStep when no cycle has
    // been run, which avoids speaking of a cycle 0. All are lower-case fragments, made to be
    // joined to the parts about the pipe and forwarding.
    ExportHeadingUntil,
    ExportHeadingNoStep,
    // Why the system refused a file: the errno values a save or a load can meet.
    ReasonNotPermitted,
    ReasonNotAFolder,
    ReasonLinkLoop,
    ReasonExists,
    ReasonBusy,
    ReasonRunning,
    ReasonDiskError,
    ReasonTooManyOpen,
    ReasonInvalid,
    ReasonOtherDisk,
    ReasonNoDevice,
    ReasonStale,
    ReasonTooLarge,
    ReasonFolderNotEmpty,
    ReasonNotSupported,
    ReasonTryAgain,
    ReasonTooManyLinks,
    ReasonTimedOut,
    ReasonInterrupted,
    ReasonNoLock,
    ReasonNetworkLost,
    // For an error number that has no wording of its own: the number goes in as %1, giving "system
    // error (errno 200)". Unlike the other reasons it must pass through FormatText before it is
    // joined to a prefix, or the placeholder itself would be shown.
    ReasonErrno,
    // An instruction's ignored tail (the status line, a load's summary, the
    // tool's warnings), and the page's step keys where they cannot step.
    StatusTailIgnored,
    StatusTailLines,
    // Put between the line number and the message, as the usage text describes: "3: warning: …".
    // The trailing space belongs to the text, so nothing needs to be added between it and the
    // message.
    WarningPrefix,
    WarningsNeedsCheck,
    StatusKeysInTextBox,
    // A load's rejected lines past the first boxes, and a link the page
    // cannot follow.
    LoadMoreRejected,
    // %1 is the link's key, %2 the value it held and %3 the value used in its place. The value
    // comes from the link and can contain anything, even "%3". FormatText goes through the pattern
    // once and does not read inserted arguments again, so such a value appears as it was typed.
    LinkValueUnknown,
    LinkProgramUnreadable,
    // Quitting with a program no save has seen: the question and its answers.
    QuitUnsaved,
    QuitSave,
    QuitDiscard,
    // A different text from BestCancel because of the keyboard letters. In this box QuitSave
    // already uses M in Hungarian, so "Mé&gse" marks the g, while BestCancel marks the M. In
    // English both mark the C.
    QuitCancel,
    // Reasons that tell what the chart and the log show, with the arguments of
    // the reasons above and %5 the nearest writer: a writer linked although a
    // later one's value is read, a value waited for without a forwarding
    // line, an occupant that leaves its stage in the same cycle.
    HoldRawLinked,
    // Uses %1 to %4 and leaves out %5, the nearest writer, which HoldRawLinked needs. It says that
    // the result must reach the %4 register, whereas HoldRawForwarded says that the value is
    // forwarded from it; choosing the wrong one would announce a forwarding that the log does not
    // show.
    HoldRawAwaited,
    // Mentions %3 twice, which is allowed: FormatText looks the argument up at each placeholder.
    // It explains a cell that would otherwise look wrong, since the chart shows the occupant
    // already in its next stage during the very cycle in which the other instruction is held.
    HoldOccupiedLeaving,
    // The user's guide, first in the help menu.
    MenuGuide,
    // The export kinds: the run's JSON document as a file type.
    ExportJson,
    // Exercises: the exercise file's errors, the marking's words and
    // explanations, the answer file's errors, the sheet and the tool's exercise commands.
    ExerciseBadJson,
    ExerciseNotExercise,
    // The supported version, 1, is fixed in the text, and %1 is the version found in the file.
    // Raising it in Hungarian also means changing the article typed before it: "az 1." is right
    // but version 2 needs "a 2.", because no %A placeholder makes the choice here.
    ExerciseVersion,
    ExerciseMissingKey,
    ExerciseRepeatedKey,
    // %2 is filled with one of the ExerciseType texts, which are written to fit: with "rows" and
    // ExerciseTypeNumbers the result is: The exercise file's "rows" key must be a list of whole
    // numbers. The English ones carry their own article for this reason. AnswerWrongType has the
    // same two placeholders, so the type names serve both files.
    ExerciseWrongType,
    ExerciseTypeText,
    ExerciseTypeBool,
    ExerciseTypeTexts,
    ExerciseTypeNumbers,
    ExerciseTypeNumber,
    ExerciseTypeObject,
    ExerciseBadValue,
    // %2 is the refused value and %3 the upper limit, but the lower limit is written as 1. A key
    // that may be 0 or less would need another text, since this one would state a wrong range.
    ExerciseOutOfRange,
    ExerciseBadBase64,
    ExerciseMoskarSetting,
    ExerciseNothingAsked,
    MarkRight,
    MarkWrong,
    MarkEmpty,
    // The double percent sign is how FormatText writes a real one, so this text must not be shown
    // unformatted. With 3, 4 and 75 the pattern "(%3%%)" first takes in argument 3, then turns
    // "%%" into one sign: "Score: 3 / 4 (75%)". Hungarian has a space before the sign, so the two
    // patterns differ on purpose.
    MarkScore,
    MarkCellFetched,
    MarkCellMoved,
    // %3 is a complete reason with its own full stop, so this text ends at the placeholder and
    // adds none. It explains a cell that shows movement by the wait before it, while MarkCellMoved
    // is for an instruction that was not held.
    MarkCellAfterHold,
    // An empty cell has two possible explanations, and this is the one before the instruction
    // enters the pipe; MarkCellDone is the one after it has left. A marker has to know on which
    // side of the instruction's life the cycle lies, because the chart shows the two alike.
    MarkCellNotYet,
    MarkCellDone,
    MarkOrderInvalid,
    // Both numbers are cycle counts: %1 for the order given and %2 for the best. It is meant for
    // an order that keeps the program's meaning but takes longer, so it must not be used for one
    // that reversed a dependency, which would make its first half untrue.
    MarkOrderSlower,
    MarkOrderLabel,
    MarkChartLabel,
    MarkFiguresLabel,
    // Here %1 is the answer given and %2 the right value. In MarkSpokenWrong and
    // MarkSpokenWrongValue the right value is %1, so the argument lists cannot be exchanged: using
    // this order with those texts would present the wrong answer as the right one.
    MarkLineWrong,
    MarkLineEmpty,
    AnswerBadJson,
    AnswerWrongType,
    SheetName,
    SheetKey,
    SheetAskChart,
    SheetAskStep,
    SheetAskFigures,
    SheetAskDeps,
    SheetAskOrder,
    ToolExerciseMissing,
    ToolExerciseUnknown,
    // Mixes both ways of filling a text: %1 is the exercise command, and the refused option is
    // appended after the final colon. Format first and append afterwards; an option that held "%1"
    // would otherwise be replaced along with the real placeholder.
    ToolExerciseOption,
    ToolExerciseFile,
    ToolAnswerFile,
    ToolCheckFormat,
    ToolShowFormat,
    ToolBadAsk,
    ToolBadRows,
    // The upper limit of 1000 cycles and the example "3-7,9" are part of the text. A list may
    // combine single numbers and ranges, as the example shows: 3, 4, 5, 6, 7 and 9.
    ToolBadCycles,
    ToolBadFigures,
    // Practice in the windows
    MenuPractice,
    MenuPracticeThis,
    MenuOpenExercise,
    MenuSaveExercise,
    MenuCheck,
    // English marks the h, because MenuSaveExercise beside it already uses S. The entries from
    // MenuPracticeThis to MenuEndPractice have different letters in each language.
    MenuShowSolution,
    MenuEndPractice,
    PracticeTitle,
    PracticeQuestion,
    PracticeAskChart,
    PracticeAskStep,
    PracticeAskFigures,
    PracticeAskDeps,
    PracticeAskOrder,
    // English marks the t, since "&Step by step" among the choices above it has the S. The five
    // choices and this button use six different letters in both languages.
    PracticeStart,
    PracticeNoProgram,
    // Names the key for checking, written Ctrl+Enter in Hungarian and Ctrl+Return in English.
    // PracticeFillFields and PracticeOrderMove name it too, so another key means editing three
    // texts in both languages.
    PracticeFillChart,
    PracticeStepRefused,
    PracticeSolutionShown,
    PracticeCheckFirst,
    MarkSpokenWrong,
    MarkSpokenEmpty,
    ExerciseFilter,
    StatusExerciseSaved,
    PracticeOtherMachine,
    // Practice in the page
    PracticeAnswerCell,
    // The practice panel of the windows: figures and dependency lines
    PracticeFillFields,
    // The form without a reason, for figures and dependency lines. MarkSpokenWrong ends in
    // "because %2" and would break off there if no explanation were passed, as a missing argument
    // becomes empty text.
    MarkSpokenWrongValue,
    MarkSpokenEmptyValue,
    // Practice step by step and by moves
    PracticeStepNext,
    PracticeStepMarked,
    // %1 is a whole sentence placed after the first one, such as a filled-in MarkScore. It has to
    // be formatted before it is passed in, because FormatText does not look for placeholders
    // inside arguments.
    PracticeStepEnd,
    PracticeRunToEndRefused,
    PracticeOrderMove,
    PracticeOrderRight,
    // The exercise generator and `tesmarin exercise new`
    GeneratorNotFound,
    // Ends in a colon for the feature's name, which is given as it is typed on the command line.
    // It is separate from ToolBadFeature: the name is a known one, but the chosen machine cannot
    // produce it, so correcting the spelling would not help.
    GeneratorFeatureElsewhere,
    ToolBadLevel,
    ToolBadInstructions,
    ToolBadHolds,
    // The six feature names are words the user types, so they are identical in both languages, and
    // they appear again in the usage text. A new feature has to be added in both places or the
    // tool would refuse to mention what it accepts.
    ToolBadFeature,
    ToolBadGain,
    ToolBadSeed,
    ToolBadCount,
    // The option that clashes with --level is appended after the colon. A level stands for a set
    // of details, and the usage text shows it as an alternative to --instructions, --holds,
    // --feature and --gain, not as a starting point that these adjust.
    ToolLevelAndDetail,
    ToolCountNeedsOut,
};

/// The language every text is shown in: Hungarian, the programs' own, or
/// English. The machine's notation is the same in both.
enum class Lang : std::uint8_t { Hu, En };

/// The two-letter code of `lang`, as `--lang`, TESMARIN_LANG and the saved
/// setting write it.
constexpr std::string_view LangCode(Lang lang) {
    // The switch has no default, so a compiler that warns about unhandled enumerators points here
    // when a language is added. The codes are written to settings and read back through
    // LangFromCode, so changing one would make a saved value unknown.
    switch (lang) {
    case Lang::Hu:
        return "hu";
    case Lang::En:
        return "en";
    }
    // Reached just for a value that is none of the enumerators, for example one made by a cast. It
    // gives the Hungarian code, which agrees with Text, where everything except Lang::En selects
    // Hungarian.
    return "hu";
}

/// The language a code names ("hu" or "en", exactly), if any.
constexpr std::optional<Lang> LangFromCode(std::string_view code) {
    // Compares the code with what LangCode writes, so reading and writing cannot drift apart and
    // the codes are spelled in one place. The list has to be extended by hand for a new language;
    // without that its code would be written but not recognised.
    for (const Lang lang : {Lang::Hu, Lang::En})
        if (code == LangCode(lang))
            return lang;
    // Covers empty text, other letter case and longer forms: "EN" and "en-US" both end here. The
    // caller can thus tell a bad code from a chosen language and decide between an error message
    // and a default.
    return std::nullopt;
}

// One line of the catalogue. The views point at string literals, which last for the whole program,
// so a view returned by Text may be kept and no entry owns memory. A text built at run time must
// not be put here, as the view would outlive it.
struct TextEntry {
    // Read by CatalogueInIdOrder and not by Text, which finds an entry by position alone. Its
    // purpose is to let the compiler compare that position with the id.
    TextId id;
    // The Hungarian pattern is the one that may hold "%A1".."%A9", for which FormatText asks
    // Article. The number of a placeholder decides which argument it takes, not where it stands,
    // so the two languages can order a sentence differently: "%2 értékét %3 adja" and "%3 produces
    // %2" share one argument list.
    std::string_view hu;
    /// Fills the same "%1".."%9" as the Hungarian; English has no articles to
    /// choose, so no "%A<n>".
    std::string_view en = {};
};

/// The catalogue, in TextId order.
inline constexpr TextEntry Catalogue[] = {
    {TextId::ErrorCaption, "HIBA", "ERROR"},
    {TextId::AppCaption, "Tesmarin", "Tesmarin"},
    {TextId::Format, "Formátum: Cél <- Forrás", "Format: Destination <- Source"},
    {TextId::StoreSourceExpression, "ST utasítás forrása nem lehet kifejezés",
     "The source of a store cannot be an expression"},
    {TextId::TypeErrorOperand1, "Típushiba:eredmény/operandus 1", "Type error: result/operand 1"},
    {TextId::TypeErrorOperand2, "Típushiba:eredmény/operandus 2", "Type error: result/operand 2"},
    {TextId::BadOperation, "Nem megengedett művelet", "Operation not allowed"},
    {TextId::BadRegisterName, "Helytelen regiszternév", "Invalid register name"},
    {TextId::BadMemoryRef, "Helytelen memória hivatkozás", "Invalid memory reference"},
    {TextId::BadSymbol, "Helytelen szimbólum", "Invalid symbol"},
    {TextId::LineTooLong, "Az utasítás legfeljebb 59 karakter lehet",
     "An instruction can be at most 59 characters long"},
    {TextId::ProgramFull, "Max. 8 utasítás vehető fel", "At most 8 instructions can be entered"},
    {TextId::MoveNeedsBoth, "Mozgatáshoz mindkét utasítást ki kell választani!",
     "Choose both instructions to make a move!"},
    {TextId::CannotOpen, "Nem sikerült megnyitni: ", "Could not open: "},
    {TextId::CannotSave, "Nem sikerült menteni: ", "Could not save: "},
    {TextId::PictureMissing, "Nem található a kép: ", "Picture not found: "},
    {TextId::NoSuchFile, "nincs ilyen fájl vagy mappa", "no such file or folder"},
    {TextId::NoPermission, "nincs hozzá jogosultság", "permission denied"},
    {TextId::IsFolder, "ez egy mappa", "it is a folder"},
    {TextId::NotRegularFile, "nem közönséges fájl", "not a regular file"},
    {TextId::FileTooLarge, "nagyobb 64 MB-nál", "larger than 64 MB"},
    {TextId::FileSizeLimit, "elérte a megengedett legnagyobb fájlméretet",
     "the largest file size allowed has been reached"},
    {TextId::DiskFull, "nincs elég hely a lemezen", "not enough space on the disk"},
    {TextId::NameTooLong, "túl hosszú a fájlnév", "the file name is too long"},
    {TextId::ReadOnlyDisk, "a lemez csak olvasható", "the disk is read-only"},
    {TextId::UnexpectedError, "Váratlan hiba: ", "Unexpected error: "},
    {TextId::OutOfMemory, "elfogyott a memória", "out of memory"},
    {TextId::UnknownError, "ismeretlen hiba", "unknown error"},
    {TextId::Registers, "Fixpontos regiszterek: R0~R15", "Integer registers: R0~R15"},
    {TextId::FloatRegisters, "Lebegőpontos regiszterek: D0~D7", "Floating-point registers: D0~D7"},
    {TextId::MemoryRef, "Memória hivatkozás: MEM[Rx+-állandó]",
     "Memory reference: MEM[Rx+-constant]"},
    {TextId::Operations, "Utasítások: + - *", "Operations: + - *"},
    {TextId::NextInstruction, "Következő utasítás", "Next instruction"},
    {TextId::New, "Új", "New"},
    {TextId::Insert, "Beilleszt", "Insert"},
    {TextId::Delete, "Töröl", "Delete"},
    {TextId::Program, "Program", "Program"},
    {TextId::Load, "Betölt", "Load"},
    {TextId::Save, "Ment", "Save"},
    {TextId::DataDeps, "Adatfüggések", "Data dependencies"},
    {TextId::Determine, "Meghatároz", "Determine"},
    {TextId::Forwarding, "Forwarding", "Forwarding"},
    {TextId::Move, "Mozgasd", "Move"},
    {TextId::MoveAt, "-at", "in front of"},
    {TextId::MoveInFront, "elé", ""},
    {TextId::OpenFilter, "Mentett programok (*.mmp);;Minden fájl(*.*)",
     "Saved programs (*.mmp);;All files (*.*)"},
    {TextId::SaveFilter, "Mentett programok (*.mmp)", "Saved programs (*.mmp)"},
    {TextId::ClockCycles, "CPU óraciklusok", "CPU clock cycles"},
    {TextId::Instruction, "Utasítás", "Instruction"},
    {TextId::Step, "Lépés", "Step"},
    {TextId::StepTip, "Egy óraciklus (F5)", "One clock cycle (F5)"},
    {TextId::ClearResult, "Eredmény törlése", "Clear result"},
    {TextId::ClearAll, "Mindent töröl", "Clear all"},
    {TextId::PipeType, "Pipe típus", "Pipe type"},
    {TextId::SimplePipe, "Egyszerű", "Simple"},
    {TextId::SplitFetchPipe, "Osztott IF", "Split IF"},
    {TextId::SpokenInstrEdit, "Következő utasítás", "Next instruction"},
    {TextId::SpokenProgramMemo, "Program", "Program"},
    {TextId::SpokenDataDeps, "Adatfüggések", "Data dependencies"},
    {TextId::SpokenToMoveBox, "Mozgatandó utasítás", "Instruction to move"},
    {TextId::SpokenWhereToBox, "Cél utasítás", "Target instruction"},
    {TextId::SpokenClockGrid, "CPU óraciklusok", "CPU clock cycles"},
    {TextId::SpokenINumGrid, "Utasítás", "Instruction"},
    {TextId::SpokenInstrGrid, "Utasítások fázisai", "Instruction stages"},
    {TextId::SpokenChartScroll, "Óraciklusok görgetése", "Clock cycle scroll bar"},
    {TextId::SpokenFwdMemo, "Forwarding napló", "Forwarding log"},
    {TextId::SpokenPipeImage, "A pipeline rajza", "Pipeline diagram"},
    {TextId::HoldRawForwarded, "%1 vár: %A2 %2 értékét %3 adja, továbbítás %A4 %4 regiszterből.",
     "%1 waits: %3 produces %2, forwarded from the %4 register."},
    {TextId::HoldRawRegisterFile,
     "%1 vár: %A2 %2 értékét %3 adja, a visszaírás után a regisztertömbből olvasható.",
     "%1 waits: %3 produces %2, read from the register file after write-back."},
    {TextId::HoldRawStore,
     "%1 vár: %3 tárolás (bázisregiszter: %2) még nem jutott túl %A4 %4 fokozaton.",
     "%1 waits: the store %3 (base register %2) has not yet passed the %4 stage."},
    {TextId::HoldWar, "%1 vár: %3 még nem olvasta ki %A2 %2 regisztert.",
     "%1 waits: %3 has not yet read %2."},
    {TextId::HoldWaw,
     "%1 vár: %3 is %A2 %2 regiszterbe ír, és még nem érte el a MEM fokozatot; a WAW-szabály "
     "csak egy ciklusra tartja vissza.",
     "%1 waits: %3 also writes %2 and has not yet reached the MEM stage; the write-after-write "
     "rule holds it for one cycle only."},
    {TextId::HoldOccupied, "%1 vár: %A4 %4 fokozatot %3 foglalja.",
     "%1 waits: %3 occupies the %4 stage."},
    {TextId::HoldUntil, " (%A1 %1. ciklusig)", " (until cycle %1)"},
    {TextId::ExplainHeading, "Magyarázat:", "Explanation:"},
    {TextId::StatsHeading, "Statisztika:", "Statistics:"},
    {TextId::StatCycles, "Ciklusok", "Cycles"},
    {TextId::StatCyclesTotal, "Teljes futás", "Complete run"},
    {TextId::StatFetched, "Lehívott utasítások", "Fetched instructions"},
    {TextId::StatFinished, "Befejezett utasítások", "Finished instructions"},
    {TextId::StatCpi, "CPI", "CPI"},
    {TextId::StatRaw, "Várakozás RAW miatt", "Stalls for RAW"},
    {TextId::StatWar, "Várakozás WAR miatt", "Stalls for WAR"},
    {TextId::StatWaw, "Várakozás WAW miatt", "Stalls for WAW"},
    {TextId::StatOccupied, "Várakozás foglalt fokozat miatt", "Stalls for a busy stage"},
    {TextId::StatForwardings, "Továbbítások", "Forwardings"},
    {TextId::StatWithForwarding, "Forwardinggal", "With forwarding"},
    {TextId::StatWithoutForwarding, "Forwarding nélkül", "Without forwarding"},
    {TextId::StatOtherPipe, "Másik pipe típussal", "With the other pipe type"},
    {TextId::CycleUnit, "ciklus", "cycles"},
    {TextId::NoFigure, "–", "–"},
    {TextId::StatusLine,
     "Ciklusok: %1 / %2 · Kész: %3 · CPI: %4 · RAW %5 · WAR %6 · WAW %7 · Foglalt %8 · "
     "Továbbítás: %9",
     "Cycles: %1 / %2 · Finished: %3 · CPI: %4 · RAW %5 · WAR %6 · WAW %7 · Busy %8 · Forwardings: "
     "%9"},
    {TextId::StatusLineOther, " · %1: %2 ciklus", " · %1: %2 cycles"},
    {TextId::StatusLineOtherUnknown, " · %1: –", " · %1: –"},
    {TextId::MenuFile, "&Fájl", "&File"},
    {TextId::MenuLoad, "&Betölt…", "&Load…"},
    {TextId::MenuSave, "&Ment…", "&Save…"},
    {TextId::MenuQuit, "&Kilépés", "&Quit"},
    {TextId::MenuRun, "F&uttatás", "&Run"},
    {TextId::MenuDetermine, "&Meghatároz", "&Determine"},
    {TextId::MenuStep, "&Lépés", "&Step"},
    {TextId::MenuStepBack, "Lépés &vissza", "Step &back"},
    {TextId::MenuRunToEnd, "Futtatás vé&gig", "Run to &end"},
    {TextId::MenuClearResult, "&Eredmény törlése", "&Clear result"},
    {TextId::MenuClearAll, "Mindent &töröl", "Clear &all"},
    {TextId::MenuHelp, "&Súgó", "&Help"},
    {TextId::MenuLegend, "&Jelmagyarázat", "&Legend"},
    {TextId::MenuAbout, "&Névjegy", "&About"},
    {TextId::LegendTitle, "Jelmagyarázat", "Legend"},
    {TextId::LegendText,
     "IF, ID, EX, MEM, WB…: a fokozat, amelyben az utasítás abban a ciklusban van.\n"
     "A*: az utasítás adatfüggés miatt várakozik.\n"
     "F*: az utasítás befagyva áll, mert a következő fokozat foglalt, vagy mert a WAW-szabály "
     "egy ciklusra visszatartja.\n"
     "üres cella: az utasítás még nincs lehívva, vagy már befejeződött.\n"
     "Egy cellára kattintva az állapotsor megmondja, miért vár az utasítás.",
     "IF, ID, EX, MEM, WB…: the stage the instruction is in during that cycle.\n"
     "A*: the instruction is stalled by a data dependency.\n"
     "F*: the instruction is frozen because the next stage is busy, or because the "
     "write-after-write rule holds it for one cycle.\n"
     "empty cell: the instruction has not been fetched yet, or has finished.\n"
     "Click a cell and the status line tells why the instruction waits."},
    {TextId::AboutTitle, "Névjegy", "About"},
    {TextId::AboutText,
     "Tesmarin %1\n\n"
     "Varnel: ötfokozatú pipeline, forwardinggal vagy anélkül.\n"
     "Moskar: pipeline szorzó- és összeadóegységgel.",
     "Tesmarin %1\n\n"
     "Varnel: a five-stage pipeline, with or without forwarding.\n"
     "Moskar: a pipeline with a multiplier and an adder unit."},
    {TextId::StatusNeedsDetermine, "A „Lépés” a „Meghatároz” gombra vár.",
     "“Step” waits for “Determine”."},
    {TextId::StatusRunFinished, "A futás véget ért: %1 ciklus, CPI: %2.",
     "The run has finished: %1 cycles, CPI: %2."},
    {TextId::StatusRejectedLines, "Hibás sorok: %1.", "Rejected lines: %1."},
    {TextId::StatusUnreadLines, "Be nem olvasott sorok: %1.", "Lines not read: %1."},
    {TextId::MenuEdit, "S&zerkesztés", "&Edit"},
    {TextId::MenuUndo, "&Visszavonás", "&Undo"},
    {TextId::MenuBestOrder, "&Legjobb sorrend…", "&Best order…"},
    {TextId::MenuView, "&Nézet", "&View"},
    {TextId::MenuCompare, "&Összehasonlítás…", "&Compare…"},
    {TextId::VerdictKept, "A program jelentése nem változott. Ciklusok: %1 → %2",
     "The program's meaning is unchanged. Cycles: %1 → %2"},
    {TextId::VerdictReversed,
     "Figyelem: a mozgatás megfordította %A1 %1 → %2 %3függést (%4)%5: a program mást számol.",
     "Warning: the move reversed the %3dependency %1 → %2 (%4)%5: the program computes something "
     "else."},
    {TextId::VerdictMore, ", és még %1 függést", " and %1 more"},
    {TextId::VerdictMemory, "memória", "memory"},
    {TextId::VerdictUndone, "Visszavonva. Ciklusok: %1 → %2", "Undone. Cycles: %1 → %2"},
    {TextId::VerdictApplied,
     "A legjobb sorrend alkalmazva, a program jelentése nem változott. Ciklusok: %1 → %2",
     "Best order applied; the program's meaning is unchanged. Cycles: %1 → %2"},
    {TextId::BestTitle, "Legjobb sorrend", "Best order"},
    {TextId::BestCurrent, "Mostani sorrend: %1 ciklus", "Current order: %1 cycles"},
    {TextId::BestFound, "Legjobb sorrend: %1 ciklus", "Best order: %1 cycles"},
    {TextId::BestAlready, "A mostani sorrend már a legjobb: %1 ciklus.",
     "The current order is already the best: %1 cycles."},
    {TextId::BestOrders, "%1 sorrend tartja meg a program jelentését.",
     "Orders that keep the program's meaning: %1."},
    {TextId::BestApply, "&Alkalmaz", "&Apply"},
    {TextId::BestCancel, "&Mégse", "&Cancel"},
    {TextId::CompareTitle, "Összehasonlítás", "Comparison"},
    {TextId::CompareWhat, "&Mit hasonlítson össze:", "&What to compare:"},
    {TextId::CompareForwarding, "Forwarding nélkül / forwardinggal", "Without / with forwarding"},
    {TextId::ComparePipe, "Egyszerű / osztott IF", "Simple / split IF"},
    {TextId::CompareOrder, "Mostani / legjobb sorrend", "Current / best order"},
    {TextId::CompareCurrentOrder, "Mostani sorrend", "Current order"},
    {TextId::CompareBestOrder, "Legjobb sorrend", "Best order"},
    {TextId::CompareNoProgram, "Nincs még program.", "No program yet."},
    {TextId::BestClose, "&Bezárás", "&Close"},
    {TextId::SpokenBestCurrentList, "A mostani sorrend utasításai",
     "Instructions in the current order"},
    {TextId::SpokenBestFoundList, "A legjobb sorrend utasításai", "Instructions in the best order"},
    {TextId::MenuExport, "&Exportálás…", "&Export…"},
    {TextId::MenuPrint, "&Nyomtatás…", "&Print…"},
    {TextId::MenuCopy, "&Másolás", "&Copy"},
    {TextId::ExportTitle, "Exportálás", "Export"},
    {TextId::ExportPng, "PNG kép", "PNG image"},
    {TextId::ExportSvg, "SVG rajz", "SVG drawing"},
    {TextId::ExportPdf, "PDF dokumentum", "PDF document"},
    {TextId::ExportCsv, "CSV táblázat", "CSV table"},
    {TextId::ExportHtml, "HTML oldal", "HTML page"},
    {TextId::ExportLatex, "LaTeX dokumentum", "LaTeX document"},
    {TextId::ExportMarkdown, "Markdown szöveg", "Markdown text"},
    {TextId::StatusExported, "Exportálva: ", "Exported: "},
    {TextId::PrintTitle, "Nyomtatás", "Print"},
    {TextId::CannotPrint, "Nem sikerült nyomtatni.", "Could not print."},
    {TextId::MenuLanguage, "Nyelv / &Language", "Nyelv / &Language"},
    {TextId::MenuHungarian, "&Magyar", "&Magyar"},
    {TextId::MenuEnglish, "&English", "&English"},
    {TextId::RunDepsHeading, "Adatfüggések:", "Data dependencies:"},
    {TextId::RunLogHeading, "Forwarding napló:", "Forwarding log:"},
    {TextId::Prefix, "tesmarin: ", "tesmarin: "},
    {TextId::HelpHint, " (súgó: tesmarin --help)", " (help: tesmarin --help)"},
    {TextId::Usage,
     "Használat:\n"
     "  tesmarin run [--sim varnel|moskar] [--pipe simple|split] [--forwarding on|off]\n"
     "               [--steps N] [--format text|json|csv|markdown|html|latex|svg]\n"
     "               [--explain] [--chart-only] [--lang hu|en] FÁJL\n"
     "  tesmarin check [--sim varnel|moskar] [--warnings] [--lang hu|en] FÁJL\n"
     "  tesmarin best [--sim varnel|moskar] [--pipe simple|split] [--forwarding on|off]\n"
     "                [--format text|json] [--lang hu|en] FÁJL\n"
     "  tesmarin exercise check [--format text|json] [--lang hu|en] FELADAT VÁLASZ\n"
     "  tesmarin exercise show [--key] [--format text|markdown|html|latex] [--lang hu|en] FELADAT\n"
     "  tesmarin exercise make [--sim …] [--pipe …] [--forwarding …] [--ask LISTA]\n"
     "                [--rows LISTA] [--cycles LISTA] [--figures LISTA] [-o FÁJL] FÁJL\n"
     "  tesmarin exercise new [--sim …] [--pipe …] [--forwarding …] [--ask LISTA]\n"
     "                [--level easy|medium|hard | --instructions N --holds A..B\n"
     "                 --feature LISTA --gain G] [--seed S] [--count K --out KÖNYVTÁR]\n"
     "  tesmarin --version\n"
     "\n"
     "A FÁJL egy program (.mmp), \"-\" esetén a szabványos bemenet.\n"
     "run    betölti a programot, egyszer meghatározza a függéseket, majd N-szer lép;\n"
     "       N nélkül addig, amíg minden utasítás végig nem ér (legfeljebb 300 lépés).\n"
     "       Alapértelmezés: --sim varnel --pipe simple --forwarding on --format text.\n"
     "       A moskar mindig forwardingot használ, nincs --pipe és --forwarding kapcsolója.\n"
     "       --explain (csak szöveges kimenettel): a napló után kiírja, miért vár\n"
     "       egy-egy utasítás (ciklus, majd sor szerint), és a futás statisztikáját.\n"
     "       csv, markdown, html, latex, svg: a diagram az utasítások szövegével,\n"
     "       alatta a függések, a napló és a statisztika; --chart-only esetén csak\n"
     "       a diagram.\n"
     "check  soronként kiírja a hibás sorokat: \"sorszám: üzenet\". --warnings esetén\n"
     "       a tárolt sorok közül azokat is, amelyek vége nem számít:\n"
     "       \"sorszám: figyelmeztetés: üzenet\"; a kilépési kód ettől nem változik.\n"
     "best   megkeresi a legjobb sorrendet: a program jelentését megtartó sorrendek\n"
     "       közül a legkevesebb ciklusút. A szabványos kimenetre programfájlként írja,\n"
     "       a ciklusok számát előtte és utána a szabványos hibakimenetre.\n"
     "exercise make  feladatot (.tesmarin) ír a programfájlból; --ask: chart, step,\n"
     "       figures, deps, order (vesszővel több is), --rows/--cycles: a kérdezett\n"
     "       sorok és ciklusok (például 2,4-6), --figures: cycles, cpi, raw, war, waw,\n"
     "       occupied, forwardings; -o: a kimeneti fájl.\n"
     "exercise check  kijavítja a választ (CSV a run --format csv --chart-only\n"
     "       alakjában, vagy JSON): a pontszám, majd minden hibás vagy üres elem a\n"
     "       helyes értékkel és a magyarázattal; kilépési kód 0, ha minden helyes.\n"
     "exercise show  a feladatlap üres rácsal, --key esetén a megoldás.\n"
     "exercise new  véletlen feladatot készít: a szint (alapból medium) vagy a\n"
     "       részletek szerint (utasítások, várakozó ciklusok, jellemzők: load-use,\n"
     "       forward-memwb, store-computed, unit-wait, waw-freeze, occupied; a legjobb\n"
     "       sorrend nyeresége). Ugyanaz a mag (--seed, alapból 1) ugyanazt adja;\n"
     "       --count K --out KÖNYVTÁR: feladat-01.tesmarin… a S, S+1… magokkal.\n"
     "\n"
     "--lang hu|en  a szövegek nyelve (magyar vagy angol); nélküle a TESMARIN_LANG\n"
     "       környezeti változóé, végül magyar.\n"
     "--version     kiírja a verziót.\n"
     "\n"
     "Kilépési kód: 0 rendben, 1 a check hibás sort vagy az exercise check hibás\n"
     "választ talált, 2 hibás parancssor vagy\n"
     "olvashatatlan fájl, 3 a futás 300 lépés után sem ért véget.\n",
     "Usage:\n"
     "  tesmarin run [--sim varnel|moskar] [--pipe simple|split] [--forwarding on|off]\n"
     "               [--steps N] [--format text|json|csv|markdown|html|latex|svg]\n"
     "               [--explain] [--chart-only] [--lang hu|en] FILE\n"
     "  tesmarin check [--sim varnel|moskar] [--warnings] [--lang hu|en] FILE\n"
     "  tesmarin best [--sim varnel|moskar] [--pipe simple|split] [--forwarding on|off]\n"
     "                [--format text|json] [--lang hu|en] FILE\n"
     "  tesmarin exercise check [--format text|json] [--lang hu|en] EXERCISE ANSWER\n"
     "  tesmarin exercise show [--key] [--format text|markdown|html|latex] [--lang hu|en] "
     "EXERCISE\n"
     "  tesmarin exercise make [--sim …] [--pipe …] [--forwarding …] [--ask LIST]\n"
     "                [--rows LIST] [--cycles LIST] [--figures LIST] [-o FILE] FILE\n"
     "  tesmarin exercise new [--sim …] [--pipe …] [--forwarding …] [--ask LIST]\n"
     "                [--level easy|medium|hard | --instructions N --holds A..B\n"
     "                 --feature LIST --gain G] [--seed S] [--count K --out DIR]\n"
     "  tesmarin --version\n"
     "\n"
     "FILE is a program (.mmp); \"-\" reads standard input.\n"
     "run    loads the program, determines its dependencies once, then steps N times;\n"
     "       without N until every instruction has finished (at most 300 steps).\n"
     "       Defaults: --sim varnel --pipe simple --forwarding on --format text.\n"
     "       Moskar always forwards: it has no --pipe or --forwarding option.\n"
     "       --explain (text output only): after the log, tells why each instruction\n"
     "       waits (by cycle, then by row), and the run's statistics.\n"
     "       csv, markdown, html, latex, svg: the chart with the instructions' text,\n"
     "       below it the dependencies, the log and the statistics; with --chart-only\n"
     "       the chart alone.\n"
     "check  lists the rejected lines, one a line: \"line number: message\". With\n"
     "       --warnings also the stored lines whose end is ignored:\n"
     "       \"line number: warning: message\"; they do not change the exit status.\n"
     "best   finds the best order: of the orders that keep the program's meaning,\n"
     "       the one with the fewest cycles. Writes it as a program file to standard\n"
     "       output, and the cycles before and after to standard error.\n"
     "exercise make  writes an exercise (.tesmarin) from the program file; --ask:\n"
     "       chart, step, figures, deps, order (several separated by commas),\n"
     "       --rows/--cycles: the rows and cycles asked (for example 2,4-6),\n"
     "       --figures: cycles, cpi, raw, war, waw, occupied, forwardings; -o: the file.\n"
     "exercise check  marks the answer (CSV as run --format csv --chart-only writes\n"
     "       it, or JSON): the score, then every wrong or empty item with the right\n"
     "       value and why; exit status 0 when everything is right.\n"
     "exercise show  the exercise sheet with an empty grid, or with --key the key.\n"
     "exercise new  makes a random exercise: by the level (medium by default) or the\n"
     "       details (instructions, held cycles, features: load-use, forward-memwb,\n"
     "       store-computed, unit-wait, waw-freeze, occupied; the best order's gain).\n"
     "       The same seed (--seed, 1 by default) gives the same exercise;\n"
     "       --count K --out DIR: feladat-01.tesmarin… with seeds S, S+1….\n"
     "\n"
     "--lang hu|en  the language of the texts (Hungarian or English); without it the\n"
     "       TESMARIN_LANG environment variable's, otherwise Hungarian.\n"
     "--version     prints the version.\n"
     "\n"
     "Exit status: 0 done, 1 check found a rejected line or exercise check a wrong\n"
     "answer, 2 bad command line or\n"
     "unreadable file, 3 the run had not finished after 300 steps.\n"},
    {TextId::MissingCommand, "hiányzik a parancs (run, check vagy best)",
     "missing command (run, check or best)"},
    {TextId::UnknownCommand,
     "ismeretlen parancs (run, check vagy best): ", "unknown command (run, check or best): "},
    {TextId::UnknownOption, "ismeretlen kapcsoló: ", "unknown option: "},
    {TextId::OptionNotForCheck,
     "a check parancs csak a --sim, a --lang és a --warnings kapcsolót ismeri: ",
     "check takes only --sim, --lang and --warnings: "},
    {TextId::RepeatedOption, "többször megadott kapcsoló: ", "option given more than once: "},
    {TextId::MissingValue, "hiányzik a kapcsoló értéke: ", "missing value of option: "},
    {TextId::BadSim, "a --sim értéke varnel vagy moskar lehet: ", "--sim takes varnel or moskar: "},
    {TextId::BadPipe,
     "a --pipe értéke simple vagy split lehet: ", "--pipe takes simple or split: "},
    {TextId::BadForwarding,
     "a --forwarding értéke on vagy off lehet: ", "--forwarding takes on or off: "},
    {TextId::BadSteps, "a --steps értéke 1 és 10000 közötti egész szám lehet: ",
     "--steps takes a whole number from 1 to 10000: "},
    {TextId::BadFormat, "a --format értéke text, json, csv, markdown, html, latex vagy svg lehet: ",
     "--format takes text, json, csv, markdown, html, latex or svg: "},
    {TextId::SwitchWithValue, "ennek a kapcsolónak nincs értéke: ", "this option takes no value: "},
    {TextId::ExplainNeedsText, "az --explain csak a run parancs szöveges kimenetéhez kérhető",
     "--explain belongs to the run command with text output"},
    {TextId::MoskarSwitches,
     "a moskar mindig forwardingot használ, nincs --pipe és --forwarding kapcsolója",
     "moskar always forwards: it has no --pipe or --forwarding option"},
    {TextId::MissingFile, "hiányzik a program fájl neve", "missing program file name"},
    {TextId::ExtraFile, "egynél több fájl: ", "more than one file: "},
    {TextId::CannotRead, "Nem sikerült beolvasni: ", "Could not read: "},
    {TextId::CannotWrite, "Nem sikerült kiírni az eredményt", "Could not write the result"},
    {TextId::StandardInput, "szabványos bemenet", "standard input"},
    {TextId::RunIncomplete, "a futás 300 lépés után sem fejeződött be, itt megállt",
     "the run had not finished after 300 steps and stopped there"},
    {TextId::OptionNotForBest,
     "a best parancs nem ismeri ezt a kapcsolót: ", "best does not take this option: "},
    {TextId::BestCycles, "Ciklusok: %1 → %2", "Cycles: %1 → %2"},
    {TextId::ExportTextColumn, "Utasítás szövege", "Instruction text"},
    {TextId::ExportPlainTextTitle, "Szöveg", "Text"},
    {TextId::ExportLegendStalled, "A*: az utasítás adatfüggés miatt várakozik",
     "A*: the instruction is stalled by a data dependency"},
    {TextId::ExportLegendFrozen,
     "F*: befagyva áll, mert a következő fokozat foglalt, vagy a WAW-szabály tartja vissza",
     "F*: frozen because the next stage is busy, or held by the write-after-write rule"},
    {TextId::ChartOnlyNeedsExport,
     "a --chart-only csak a run parancs csv, markdown, html, latex és svg kimenetéhez kérhető",
     "--chart-only belongs to the run command with csv, markdown, html, latex or svg output"},
    {TextId::BestBadFormat, "a best parancs --format értéke text vagy json lehet: ",
     "best's --format takes text or json: "},
    {TextId::BadLang, "a --lang értéke hu vagy en lehet: ", "--lang takes hu or en: "},
    {TextId::BadEnvironmentLang, "a TESMARIN_LANG környezeti változó értéke hu vagy en lehet: ",
     "the TESMARIN_LANG environment variable takes hu or en: "},
    {TextId::ExportHeadingPipe, "%1 pipe", "%1 pipe"},
    {TextId::ExportHeadingForwarding, "forwardinggal", "with forwarding"},
    {TextId::ExportHeadingNoForwarding, "forwarding nélkül", "without forwarding"},
    {TextId::ExportHeadingComplete, "teljes futás", "complete run"},
    {TextId::ExportHeadingUntil, "%1. ciklusig", "up to cycle %1"},
    {TextId::ExportHeadingNoStep, "az első lépés előtt", "before the first step"},
    // Why the system refused a file: the errno values a save or a load can meet.
    {TextId::ReasonNotPermitted, "a művelet nem engedélyezett", "the operation is not permitted"},
    {TextId::ReasonNotAFolder, "az útvonal egy része nem mappa",
     "part of the path is not a folder"},
    {TextId::ReasonLinkLoop, "túl sok szimbolikus link az útvonalban",
     "too many symbolic links in the path"},
    {TextId::ReasonExists, "már van ilyen nevű fájl", "a file of that name already exists"},
    {TextId::ReasonBusy, "a fájl vagy az eszköz foglalt", "the file or the device is busy"},
    {TextId::ReasonRunning, "a fájlt egy futó program használja",
     "the file is in use by a running program"},
    {TextId::ReasonDiskError, "lemezhiba (írási vagy olvasási hiba)",
     "disk error (a read or write failed)"},
    {TextId::ReasonTooManyOpen, "túl sok a megnyitott fájl", "too many files are open"},
    {TextId::ReasonInvalid, "érvénytelen fájlnév vagy művelet", "invalid file name or operation"},
    {TextId::ReasonOtherDisk, "a fájl nem vihető át másik lemezre",
     "the file cannot be moved to another disk"},
    {TextId::ReasonNoDevice, "az eszköz nem érhető el", "the device is not available"},
    {TextId::ReasonStale, "a hálózati fájl már nem érhető el",
     "the network file is no longer available"},
    {TextId::ReasonTooLarge, "a fájl túl nagy", "the file is too large"},
    {TextId::ReasonFolderNotEmpty, "a mappa nem üres", "the folder is not empty"},
    {TextId::ReasonNotSupported, "a fájlrendszer nem támogatja ezt a műveletet",
     "the file system does not support this operation"},
    {TextId::ReasonTryAgain, "az erőforrás most nem érhető el, próbálja újra később",
     "the resource is not available now, try again later"},
    {TextId::ReasonTooManyLinks, "túl sok a link", "too many links"},
    {TextId::ReasonTimedOut, "lejárt a várakozási idő", "the operation timed out"},
    {TextId::ReasonInterrupted, "a művelet megszakadt", "the operation was interrupted"},
    {TextId::ReasonNoLock, "a fájl nem zárolható", "the file cannot be locked"},
    {TextId::ReasonNetworkLost, "megszakadt a hálózati kapcsolat",
     "the network connection was lost"},
    {TextId::ReasonErrno, "rendszerhiba (errno %1)", "system error (errno %1)"},
    {TextId::StatusTailIgnored, "A sor vége nem számít: '%1'",
     "The end of the line is ignored: '%1'"},
    {TextId::StatusTailLines, "Sorok, amelyek vége nem számít: %1.",
     "Lines whose end is ignored: %1."},
    {TextId::WarningPrefix, "figyelmeztetés: ", "warning: "},
    {TextId::WarningsNeedsCheck, "a --warnings csak a check parancshoz kérhető",
     "--warnings belongs to the check command"},
    {TextId::StatusKeysInTextBox, "A szövegmezőben csak az F5 lép.",
     "In a text box only F5 steps."},
    {TextId::LoadMoreRejected, "További %1 hibás sor: %2", "More rejected lines (%1): %2"},
    {TextId::LinkValueUnknown, "A hivatkozás '%1' értéke ismeretlen: '%2'; helyette: '%3'.",
     "The link's '%1' value is unknown: '%2'; used instead: '%3'."},
    {TextId::LinkProgramUnreadable,
     "A hivatkozás 'prog' értéke nem olvasható program: '%1'; a program nem változott.",
     "The link's 'prog' value is not a readable program: '%1'; the program is unchanged."},
    // Quitting with a program no save has seen: the question and its answers.
    {TextId::QuitUnsaved, "A program nincs mentve. Menti kilépés előtt?",
     "The program has not been saved. Save it before quitting?"},
    {TextId::QuitSave, "&Mentés", "&Save"},
    {TextId::QuitDiscard, "&Kilépés mentés nélkül", "&Quit without saving"},
    {TextId::QuitCancel, "Mé&gse", "&Cancel"},
    {TextId::HoldRawLinked,
     "%1 vár: %A2 %2 értékét %5 adja, de a függéslista RAW(%3) bejegyzése miatt %3 "
     "visszaírását is megvárja.",
     "%1 waits: %5 produces %2, but the dependency list links RAW(%3), so it waits for %3's "
     "write-back too."},
    {TextId::HoldRawAwaited,
     "%1 vár: %A2 %2 értékét %3 adja; megvárja, hogy az eredmény %A4 %4 regiszterbe érjen.",
     "%1 waits: %3 produces %2; it waits until the result reaches the %4 register."},
    {TextId::HoldOccupiedLeaving,
     "%1 vár: %A4 %4 fokozatot a ciklus elején %3 foglalta; %3 ebben a ciklusban lép tovább.",
     "%1 waits: %3 occupied the %4 stage at the start of the cycle; %3 moves on in this cycle."},
    // The user's guide, first in the help menu.
    {TextId::MenuGuide, "&Útmutató", "&User's guide"},
    // The export kinds.
    {TextId::ExportJson, "JSON", "JSON"},
    // Exercises.
    {TextId::ExerciseBadJson, "A feladatfájl nem érvényes JSON (%1. sor).",
     "The exercise file is not valid JSON (line %1)."},
    {TextId::ExerciseNotExercise,
     "Ez nem feladatfájl: a \"tesmarin\" kulcs értéke nem \"exercise\".",
     "This is not an exercise file: its \"tesmarin\" key is not \"exercise\"."},
    {TextId::ExerciseVersion,
     "A feladatfájl \"version\" kulcsa %1, de ez a program csak az 1. változatot ismeri.",
     "The exercise file's \"version\" key is %1, but this program reads only version 1."},
    {TextId::ExerciseMissingKey, "Hiányzik a feladatfájl \"%1\" kulcsa.",
     "The exercise file has no \"%1\" key."},
    {TextId::ExerciseRepeatedKey, "A feladatfájl \"%1\" kulcsa kétszer szerepel.",
     "The exercise file gives the \"%1\" key twice."},
    {TextId::ExerciseWrongType, "A feladatfájl \"%1\" kulcsának értéke %2 legyen.",
     "The exercise file's \"%1\" key must be %2."},
    {TextId::ExerciseTypeText, "szöveg", "a string"},
    {TextId::ExerciseTypeBool, "true vagy false", "true or false"},
    {TextId::ExerciseTypeTexts, "szövegek listája", "a list of strings"},
    {TextId::ExerciseTypeNumbers, "egész számok listája", "a list of whole numbers"},
    {TextId::ExerciseTypeNumber, "egész szám", "a whole number"},
    {TextId::ExerciseTypeObject, "objektum", "an object"},
    {TextId::ExerciseBadValue, "A feladatfájl \"%1\" kulcsának ismeretlen értéke: %2.",
     "The exercise file's \"%1\" key has an unknown value: %2."},
    {TextId::ExerciseOutOfRange, "A feladatfájl \"%1\" kulcsa: %2 nem 1 és %3 közötti egész szám.",
     "The exercise file's \"%1\" key: %2 is not a whole number from 1 to %3."},
    {TextId::ExerciseBadBase64, "A feladatfájl \"%1\" kulcsa nem érvényes base64.",
     "The exercise file's \"%1\" key is not valid base64."},
    {TextId::ExerciseMoskarSetting,
     "A feladatfájl \"%1\" kulcsa: a moskarnak egy pipe-ja van, és mindig forwardingot használ.",
     "The exercise file's \"%1\" key: moskar has one pipe and always forwards."},
    {TextId::ExerciseNothingAsked, "A feladatfájl \"%1\" kulcsa nem kér semmit.",
     "The exercise file's \"%1\" key asks nothing."},
    {TextId::MarkRight, "helyes", "right"},
    {TextId::MarkWrong, "hibás", "wrong"},
    {TextId::MarkEmpty, "üres", "empty"},
    {TextId::MarkScore, "Pontszám: %1 / %2 (%3 %%)", "Score: %1 / %2 (%3%%)"},
    {TextId::MarkCellFetched,
     "%1 ebben a ciklusban lép be a pipe-ba, %A2 %2 fokozatba: semmi sem tartotta vissza.",
     "%1 enters the pipe in this cycle, in %2: nothing held it back."},
    {TextId::MarkCellMoved, "%1 %A2 %2 fokozatba lépett tovább, mert semmi sem tartotta vissza.",
     "%1 moved on to %2 because nothing held it back."},
    {TextId::MarkCellAfterHold, "%1 most lép tovább %A2 %2 fokozatba; eddig várt: %3",
     "%1 moves on to %2 now; until now it waited: %3"},
    {TextId::MarkCellNotYet, "%1 ekkor még nem lépett be a pipe-ba.",
     "%1 has not entered the pipe yet."},
    {TextId::MarkCellDone, "%1 ekkor már végzett, kilépett a pipe-ból.",
     "%1 has already finished and left the pipe."},
    {TextId::MarkOrderInvalid,
     "Ez nem sorrend: minden utasításnak pontosan egyszer kell szerepelnie.",
     "This is not an order: every instruction must appear exactly once."},
    {TextId::MarkOrderSlower,
     "A program jelentése nem változott, de ez a sorrend %1 ciklus; a legjobb %2 ciklus.",
     "The program's meaning is unchanged, but this order takes %1 cycles; the best takes %2."},
    {TextId::MarkOrderLabel, "Sorrend", "Order"},
    {TextId::MarkChartLabel, "Diagram", "Chart"},
    {TextId::MarkFiguresLabel, "Számok", "Figures"},
    {TextId::MarkLineWrong, "hibás (%1), helyesen: %2", "wrong (%1), right: %2"},
    {TextId::MarkLineEmpty, "üres, helyesen: %1", "empty, right: %1"},
    {TextId::AnswerBadJson, "A válaszfájl nem érvényes JSON (%1. sor).",
     "The answer file is not valid JSON (line %1)."},
    {TextId::AnswerWrongType, "A válaszfájl \"%1\" kulcsának értéke %2 legyen.",
     "The answer file's \"%1\" key must be %2."},
    {TextId::SheetName, "Név:", "Name:"},
    {TextId::SheetKey, "Megoldás", "Key"},
    {TextId::SheetAskChart, "Töltsd ki a diagram üres celláit!",
     "Fill in the chart's empty cells."},
    {TextId::SheetAskStep, "Minden „Lépés” előtt jósold meg a diagram következő oszlopát!",
     "Before each \"Step\", predict the chart's next column."},
    {TextId::SheetAskFigures, "Add meg a teljes futás számait!",
     "Give the figures of the complete run."},
    {TextId::SheetAskDeps, "Írd fel az adatfüggéseket!", "Write down the data dependencies."},
    {TextId::SheetAskOrder,
     "Rendezd át a programot úgy, hogy a jelentése ne változzon, és a lehető legkevesebb ciklus "
     "legyen!",
     "Reorder the program so that its meaning stays the same and it takes as few cycles as "
     "possible."},
    {TextId::ToolExerciseMissing, "hiányzik az exercise parancs (check, show, make vagy new)",
     "missing exercise command (check, show, make or new)"},
    {TextId::ToolExerciseUnknown, "ismeretlen exercise parancs (check, show, make vagy new): ",
     "unknown exercise command (check, show, make or new): "},
    {TextId::ToolExerciseOption, "az exercise %1 parancs nem ismeri ezt a kapcsolót: ",
     "exercise %1 does not take this option: "},
    {TextId::ToolExerciseFile, "hiányzik a feladatfájl neve", "missing exercise file name"},
    {TextId::ToolAnswerFile, "hiányzik a válaszfájl neve", "missing answer file name"},
    {TextId::ToolCheckFormat, "az exercise check --format értéke text vagy json lehet: ",
     "exercise check's --format takes text or json: "},
    {TextId::ToolShowFormat,
     "az exercise show --format értéke text, markdown, html vagy latex lehet: ",
     "exercise show's --format takes text, markdown, html or latex: "},
    {TextId::ToolBadAsk,
     "a --ask értéke chart, step, figures, deps vagy order lehet, vesszővel elválasztva több is: ",
     "--ask takes chart, step, figures, deps or order, several separated by commas: "},
    {TextId::ToolBadRows,
     "a --rows értéke 1 és 8 közötti sorszámok listája lehet (például 2,4-6): ",
     "--rows takes a list of rows from 1 to 8 (for example 2,4-6): "},
    {TextId::ToolBadCycles,
     "a --cycles értéke 1 és 1000 közötti ciklusok listája lehet (például 3-7,9): ",
     "--cycles takes a list of cycles from 1 to 1000 (for example 3-7,9): "},
    {TextId::ToolBadFigures,
     "a --figures értéke cycles, cpi, raw, war, waw, occupied vagy forwardings lehet, vesszővel "
     "elválasztva több is: ",
     "--figures takes cycles, cpi, raw, war, waw, occupied or forwardings, several separated by "
     "commas: "},
    // Practice in the windows
    {TextId::MenuPractice, "&Gyakorlás", "&Practice"},
    {TextId::MenuPracticeThis, "&Gyakorlás ezzel a programmal…", "&Practise with this program…"},
    {TextId::MenuOpenExercise, "&Feladat megnyitása…", "&Open exercise…"},
    {TextId::MenuSaveExercise, "Feladat me&ntése…", "&Save exercise…"},
    {TextId::MenuCheck, "&Ellenőrzés", "&Check"},
    {TextId::MenuShowSolution, "&Megoldás mutatása", "S&how solution"},
    {TextId::MenuEndPractice, "Gyakorlás &vége", "&End practice"},
    {TextId::PracticeTitle, "Gyakorlás", "Practice"},
    {TextId::PracticeQuestion, "Mit gyakorolsz ezzel a programmal?",
     "What do you practise with this program?"},
    {TextId::PracticeAskChart, "Az egész &diagramot", "The whole &chart"},
    {TextId::PracticeAskStep, "&Lépésről lépésre", "&Step by step"},
    {TextId::PracticeAskFigures, "A &számokat", "The &figures"},
    {TextId::PracticeAskDeps, "Az &adatfüggéseket", "The &dependencies"},
    {TextId::PracticeAskOrder, "A s&orrendet", "The &order"},
    {TextId::PracticeStart, "&Kezdés", "S&tart"},
    {TextId::PracticeNoProgram,
     "Nincs program, amivel gyakorolni lehetne: írj vagy tölts be egyet.",
     "There is no program to practise with: type or load one."},
    {TextId::PracticeFillChart, "Töltsd ki a diagramot, majd Ellenőrzés (Ctrl+Enter).",
     "Fill in the chart, then Check (Ctrl+Return)."},
    {TextId::PracticeStepRefused,
     "Gyakorlás közben a Lépés nem lép: a diagramot most te töltöd ki. A Gyakorlás vége után "
     "újra lép.",
     "While you practise, Step does not step: you fill in the chart. After End practice it steps "
     "again."},
    {TextId::PracticeSolutionShown, "A megoldás látható; az ellenőrzés véget ért.",
     "The solution is shown; marking has ended."},
    {TextId::PracticeCheckFirst, "Még nincs ellenőrizve.", "Not checked yet."},
    {TextId::MarkSpokenWrong, "hibás, helyesen: %1, mert %2", "wrong, right: %1, because %2"},
    {TextId::MarkSpokenEmpty, "üres, helyesen: %1, mert %2", "empty, right: %1, because %2"},
    {TextId::ExerciseFilter, "Feladatok (*.tesmarin);;Minden fájl(*.*)",
     "Exercises (*.tesmarin);;All files(*.*)"},
    {TextId::StatusExerciseSaved, "Feladat mentve: ", "Exercise saved: "},
    {TextId::PracticeOtherMachine, "Ez a feladat %A1 %1 programhoz készült: abban nyisd meg.",
     "This exercise is for %1: open it there."},
    // Practice in the page
    {TextId::PracticeAnswerCell, "%1, %2. ciklus", "%1, cycle %2"},
    // The practice panel of the windows: figures and dependency lines
    {TextId::PracticeFillFields, "Írd be a kért értékeket, majd Ellenőrzés (Ctrl+Enter).",
     "Fill in the values asked, then Check (Ctrl+Return)."},
    {TextId::MarkSpokenWrongValue, "hibás, helyesen: %1", "wrong, right: %1"},
    {TextId::MarkSpokenEmptyValue, "üres, helyesen: %1", "empty, right: %1"},
    // Practice step by step and by moves
    {TextId::PracticeStepNext, "Jósold meg a következő oszlopot (%1. ciklus), majd Lépés.",
     "Predict the next column (cycle %1), then Step."},
    {TextId::PracticeStepMarked, "%1. ciklus: %2 / %3 cella helyes.",
     "Cycle %1: %2 of %3 cells right."},
    {TextId::PracticeStepEnd, "A futás végére értél. %1",
     "You have reached the end of the run. %1"},
    {TextId::PracticeRunToEndRefused,
     "Lépésről lépésre gyakorolsz: a Futtatás végig nem fut. Jósold meg a következő oszlopot, "
     "majd Lépés.",
     "You practise step by step: Run to end does not run. Predict the next column, then Step."},
    {TextId::PracticeOrderMove, "Rendezd át a programot mozgatással, majd Ellenőrzés (Ctrl+Enter).",
     "Reorder the program by moving instructions, then Check (Ctrl+Return)."},
    {TextId::PracticeOrderRight,
     "Helyes: a program jelentése nem változott, és ez a sorrend is %1 ciklus, mint a legjobb.",
     "Right: the program's meaning is unchanged and this order takes %1 cycles, as the best does."},
    // The exercise generator and `tesmarin exercise new`
    {TextId::GeneratorNotFound,
     "Nincs ilyen feladat %1 próbálkozás után (%2 utasítás, %3–%4 várakozó ciklus). Enyhíts a "
     "feltételeken.",
     "No such exercise after %1 attempts (%2 instructions, %3–%4 held cycles). Ask for less."},
    {TextId::GeneratorFeatureElsewhere, "ez a jellemző ezen a gépen nem fordul elő: ",
     "this feature does not occur on this machine: "},
    {TextId::ToolBadLevel,
     "a --level értéke easy, medium vagy hard lehet: ", "--level takes easy, medium or hard: "},
    {TextId::ToolBadInstructions, "a --instructions értéke egy egész szám 1 és 8 között: ",
     "--instructions takes a whole number from 1 to 8: "},
    {TextId::ToolBadHolds, "a --holds értéke A..B alakú, ahol 0 ≤ A ≤ B ≤ 99: ",
     "--holds takes A..B with 0 ≤ A ≤ B ≤ 99: "},
    {TextId::ToolBadFeature,
     "a --feature értéke load-use, forward-memwb, store-computed, unit-wait, waw-freeze vagy "
     "occupied lehet, vesszővel elválasztva több is: ",
     "--feature takes load-use, forward-memwb, store-computed, unit-wait, waw-freeze or "
     "occupied, several separated by commas: "},
    {TextId::ToolBadGain, "a --gain értéke egy egész szám 0 és 99 között: ",
     "--gain takes a whole number from 0 to 99: "},
    {TextId::ToolBadSeed,
     "a --seed értéke nemnegatív egész szám: ", "--seed takes a whole number, 0 or more: "},
    {TextId::ToolBadCount, "a --count értéke egy egész szám 1 és 999 között: ",
     "--count takes a whole number from 1 to 999: "},
    {TextId::ToolLevelAndDetail,
     "a --level mellett nem adható meg: ", "--level cannot be given together with: "},
    {TextId::ToolCountNeedsOut, "több feladathoz (--count) meg kell adni a könyvtárat (--out)",
     "several exercises (--count) need a folder (--out)"},
};

// Runs at compile time through the static_assert below it and costs nothing in the program. It
// justifies the indexing in Text: an entry whose id differs from its position would make Text
// return some other message without any error.
constexpr bool CatalogueInIdOrder() {
    // The position the next entry should have. It is raised within the comparison, after its old
    // value has been used, so the first entry is compared with 0. If the entries of AppCaption (1)
    // and Format (2) were swapped, position 1 would hold id 2 and the check would fail there. A
    // repeated entry fails too: a second AppCaption at position 2 still has id 1.
    std::size_t k = 0;
    for (const TextEntry& entry : Catalogue)
        if (static_cast<std::size_t>(entry.id) != k++)
            return false;
    return true;
}
// A failure here stops the build but does not say which entry is wrong. The place to look is the
// first one in Catalogue that departs from the order of TextId; the entries after it are often
// merely shifted by one.
static_assert(CatalogueInIdOrder(), "every id has its one entry, in the order of TextId");

/// The text of `id` in `lang`.
constexpr std::string_view Text(TextId id, Lang lang = Lang::Hu) {
    // Takes the entry by its index, in constant time and with no range check, so id must be a real
    // enumerator and not a number cast to TextId. When lang is left out the result is Hungarian
    // whatever language the user chose, so code that shows texts to the user has to pass it.
    const TextEntry& entry = Catalogue[static_cast<std::size_t>(id)];
    // Returns the pattern as it is stored, with its placeholders still in it; a text that has any
    // must go through FormatText. An entry with no English gives an empty view here, as there is
    // no falling back to the Hungarian.
    return lang == Lang::En ? entry.en : entry.hu;
}

/// Whether `text` states `number` in decimal digits, not as part of a longer
/// number; a limit's message is checked against the constant it states.
constexpr bool StatesNumber(std::string_view text, long long number) {
    // Holds the digits in reverse, units first, because division yields them in that order: 59 is
    // stored as '9', '5'. The largest long long has 19 digits, so 24 places are enough. The number
    // is expected to be 0 or more; the digit arithmetic is not made for a minus sign.
    char digits[24] = {};
    std::size_t length = 0;
    // The test comes after the body so that 0 still produces one digit. With the test first,
    // length would stay 0 and the search below would have no digits to compare.
    do {
        digits[length++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Tries each place where all the digits still fit. The sum is compared with the size, instead
    // of subtracting length from it, because the sizes are unsigned: for a text shorter than the
    // number the subtraction would wrap round to a huge limit and the reads would leave the text.
    for (std::size_t at = 0; at + length <= text.size(); ++at) {
        bool same = true;
        // Reads digits from its end to undo the reversed storage. For 59 in "at most 59", at is 8:
        // text[8] is compared with digits[1], '5', and text[9] with digits[0], '9'.
        for (std::size_t k = 0; k < length; ++k)
            same = same && text[at + k] == digits[length - 1 - k];
        // Requires a non-digit or an edge of the text on both sides, so 59 is not found in "159"
        // or "590", nor 1000 in "10000". The edge tests come first in each pair and keep the
        // neighbour from being read when there is none. Digits must be adjacent: a message with
        // "10,000" would not count as stating 10000, so limits have to be written without a group
        // separator.
        const bool alone = (at == 0 || !isDigit(text[at - 1])) &&
                           (at + length == text.size() || !isDigit(text[at + length]));
        if (same && alone)
            return true;
    }
    // Reached when no place matched, including when the text is empty or shorter than the number.
    // The function is constexpr, so a message can be checked against its constant in a
    // static_assert, where this result stops the build.
    return false;
}

} // namespace tesmarin
