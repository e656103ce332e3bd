// The older airline ('0' first), schedule ('1') and item catalogue ('2')
// readers under libFuzzer: every table stays within its bounds and every
// text ends inside its field.
#include <cstdint>
#include <cstring>

#include "legacy/common/airline.h"
#include "legacy_fuzz_env.h"

namespace {

// Runs after each LoadAirline that returned 1 and reads the global record that load filled.
void CheckAirline() {
    using namespace legacy;
    const LegacyAirline& a = Airline;
    // Looping over pointers loses the array sizes, so the four name fields are measured with their
    // shared constant instead of sizeof.
    for (const char* t : {a.Name, a.ShortName, a.DisplayName, a.AtcName})
        FUZZ_CHECK(legacyfuzz::Terminated(t, AirlineTextSize));
    FUZZ_CHECK(legacyfuzz::Terminated(a.Code, sizeof a.Code));
    FUZZ_CHECK(legacyfuzz::Terminated(a.HomeBase, sizeof a.HomeBase));
    FUZZ_CHECK(legacyfuzz::Terminated(a.Language, sizeof a.Language));
    FUZZ_CHECK(legacyfuzz::Terminated(a.PreferredFo, sizeof a.PreferredFo));
    FUZZ_CHECK(legacyfuzz::Terminated(a.PreferredFa, sizeof a.PreferredFa));
    FUZZ_CHECK(legacyfuzz::Terminated(a.CurrencyMark, sizeof a.CurrencyMark));
    FUZZ_CHECK(legacyfuzz::Terminated(a.Currency, sizeof a.Currency));
    // A currency mark requires Currency to be exactly one character long. The terminator check
    // just above has to come first, so that strlen stops inside the field.
    if (a.CurrencyMark[0]) FUZZ_CHECK(std::strlen(a.Currency) == 1);
    for (const PayLevel& p : a.Pay) FUZZ_CHECK(legacyfuzz::Terminated(p.Title, sizeof p.Title));
    FUZZ_CHECK(a.Maintenance >= 0 && a.Maintenance <= 3);
    FUZZ_CHECK(a.AirlineRead == 1);
    legacyfuzz::CheckRecords();
}

void CheckSchedule() {
    using namespace legacy;
    FUZZ_CHECK(Schedule.Count >= 0 && Schedule.Count <= ScheduleMax);
    // Count was bounded just above, which keeps this index inside the table.
    for (int i = 0; i < Schedule.Count; ++i) {
        const ScheduledFlight& f = Schedule.Flights[i];
        FUZZ_CHECK(f.TextCount >= 0 && f.TextCount <= ScheduleTextMax);
        // HighestFlight must cover each positive number: with 120 held there, flight 121 fails.
        // Zero and negative numbers are exempt, so -5 passes whatever the maximum is.
        FUZZ_CHECK(f.Number <= Schedule.HighestFlight || f.Number <= 0);
        for (const char* t : {f.Departure, f.Destination}) FUZZ_CHECK(legacyfuzz::Terminated(t, ScheduleIcaoSize));
        FUZZ_CHECK(legacyfuzz::Terminated(f.Code, sizeof f.Code));
        for (const auto& t : f.Texts) FUZZ_CHECK(legacyfuzz::Terminated(t, sizeof t));
        FUZZ_CHECK(legacyfuzz::Terminated(f.Description, sizeof f.Description));
    }
}

void CheckItems() {
    using namespace legacy;
    FUZZ_CHECK(Items.Count >= 0 && Items.Count <= ItemMax);
    for (int i = 0; i < Items.Count; ++i) {
        const CatalogueItem& it = Items.Items[i];
        // Neither field may be left at zero in a loaded item, whatever the line held.
        FUZZ_CHECK(it.Season != 0 && it.Field11 != 0);
        for (const char* t : {it.Description, it.Text14, it.Text15}) FUZZ_CHECK(legacyfuzz::Terminated(t, 64));
        FUZZ_CHECK(legacyfuzz::Terminated(it.Unit, sizeof it.Unit));
        FUZZ_CHECK(legacyfuzz::Terminated(it.Plural, sizeof it.Plural));
        FUZZ_CHECK(legacyfuzz::Terminated(it.Icao, sizeof it.Icao));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    // Empty input counts as '0' and gives an empty airline file. A first byte other than '1' or
    // '2' also ends in the airline branch.
    const char choice = size ? static_cast<char>(data[0]) : '0';
    // The selector byte is dropped so the file gets only what follows it; the guard keeps a size
    // of 0 from wrapping round.
    if (size) ++data, --size;
    if (choice == '1') {
        std::strcpy(Profile.CurrentAirline, "fuzz");
        // Inputs share one process, so a maximum left by an earlier schedule could hide a wrong
        // one in CheckSchedule.
        Schedule.HighestFlight = 0;
        legacyfuzz::Write("Airlines/FUZZ_schedule.txt", data, size);
        // Unlike the airline branch, there is no refusal path here: the load must return 1 for any
        // bytes.
        FUZZ_CHECK(LoadSchedule() == 1);
        CheckSchedule();
    } else if (choice == '2') {
        Items.Count = 0;
        legacyfuzz::Write("Config/Items.cfg", data, size);
        FUZZ_CHECK(LoadItems() == 1);
        CheckItems();
    } else {
        legacyfuzz::Write("Airlines/FUZZ.cfg", data, size);
        // An airline file that is not text is refused and kept as it is.
        if (LoadAirline("FUZZ") != 1) {
            FUZZ_CHECK(legacyfuzz::Holds("Airlines/FUZZ.cfg", data, size));
            return 0;
        }
        CheckAirline();
        // A second airline read over the first keeps every bound too.
        FUZZ_CHECK(LoadAirline("FUZZ") == 1);
        CheckAirline();
    }
    return 0;
}
