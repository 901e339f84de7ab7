/*
 * Unpacks the words of five board events and passes them on as typed observer calls. The unit's
 * cell travels in word5, a swap's second cell in word6, and a duration or delay in word3 as an
 * encoded float.
 */
#include "battle/rules/BoardObserver.h"

void ObserveBoard(EventSubscriptions& subscriptions, IBoardObserver* observer)
{
    // The handlers keep the bare observer pointer, so the observer must outlive the subscriptions.
    subscriptions.Add({EVENT_BOARD_UNIT_ADDED},
                      [observer](stEventArg* arg) { observer->OnUnitAdded(arg->word5.As<CGridCell>()); });
    subscriptions.Add({EVENT_BOARD_UNIT_MOVED}, [observer](stEventArg* arg) {
        observer->OnUnitMoved(arg->word5.As<CGridCell>(), {arg->word1, arg->word2}, WordToFloat(arg->word3));
    });
    subscriptions.Add({EVENT_BOARD_UNITS_SWAPPED}, [observer](stEventArg* arg) {
        observer->OnUnitsSwapped(arg->word5.As<CGridCell>(), arg->word6.As<CGridCell>());
    });
    subscriptions.Add({EVENT_BOARD_UNIT_REMOVED}, [observer](stEventArg* arg) {
        observer->OnUnitRemoved(arg->word5.As<CGridCell>(), static_cast<eRemoveKind>(arg->word1),
                                WordToFloat(arg->word3));
    });
    subscriptions.Add({EVENT_BOARD_UNIT_ACTION}, [observer](stEventArg* arg) {
        // The action travels in a derived argument; an event without it is dropped.
        if (const auto* call = dynamic_cast<stEventArg_fun*>(arg))
            observer->OnUnitAction(arg->word5.As<CGridCell>(), call->fun);
    });
}
