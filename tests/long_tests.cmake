# The tests that run longest (seconds in the sanitizer build on two cores), started first when
# ctest runs several at once, so that none of them starts late and runs on alone at the end.
# Only the order changes; a name that is gone is ignored. In a build folder where ctest ran
# before, its own record of each test's time takes over.
set(trellane_long_tests
  Demo.TheTagsPageInJapaneseTranslatesTheStateTextsAndTheCaptionsBesideBoundValues:44
  DemoSweep.EveryNavigationButtonRunsWithoutAnErrorBox:32
  WebBrowser.FormsWithThePageOpenAndCloseWithoutGrowing:30
  GraphKeptStrokes.PointsAppendedBetweenPaintsShowAsAFreshPaintOfAllOfThem:16
  LockedDatabase.AQueryReturnsWithinItsTimeOutAndTheWindowRepaintsWhileItWaits:14
  RequestRepeat.AKeepAliveTheServerHangsOnHoldsUpNeitherARequestNorDisConnect:12
  RequestRepeat.AnAlarmKeepAliveTheServerHangsOnHoldsUpNeitherARequestNorDisConnect:12
  QuietConsole.EveryDemoPageOpensWithoutAWordOnTheConsole:11
  Debugger.ClosingTheProjectWhileStoppedEndsTheScriptWithoutRunningOn:11
  GraphShownWalk.PaintsThePixelsOfTheFullWalk:10
  DialogKeyboard.AfterAClickOnTheTextOrDisplayTheKeysStillAnswer:10
  TreeFixture.GetAndSetByTheResolvedKeyDoWhatTheNamedOnesDo:10
  TreeFixture.KeyedCommonSetterDoesWhatTheNamedSetterDoes:10
  LockedStatement.EachStatementFailsInItsTimeOutWhileTheWindowPaintsAndQueuedCallsWait:9
  Demo.TheTrendsPageDrawsTheSineTagsAndReadsTheProbes:9
  SystemDialogs.TheQuestionsHandTheChosenAnswerToTheCallingForm:8
  WebBrowser.ShowsPagesNavigatesAndFollowsTheObject:8
  SystemDialogsMore.ThePasswordPadAnswersTrueOnlyForTheRightPassword:7
  Interaction.ANumberTypedIntoAFormattedEditBoxReachesItsTagAndARefusedOneDoesNot:7
  LockedDatabase.ACloseAskedForWhileAQueryWaitsEndsTheProgramAfterTheQuery:7
  Batches/ClassConformance.EveryListedMethodResolvesAndEveryPropertyReadsBack/0:7
  LoginKeepAlive.AServerCallIsAnsweredWhileTheServerSitsOnAKeepAlive:6
  Schedules.ASchedulerFollowsPushedNotificationsAndSendsManualControls:6
)
foreach(entry IN LISTS trellane_long_tests)
  string(FIND "${entry}" ":" colon REVERSE)
  string(SUBSTRING "${entry}" 0 ${colon} name)
  math(EXPR after "${colon} + 1")
  string(SUBSTRING "${entry}" ${after} -1 seconds)
  set_tests_properties("${name}" PROPERTIES COST ${seconds})
endforeach()
