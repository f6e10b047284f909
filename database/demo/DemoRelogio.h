#pragma once
// The demo's clock: the moment the demo is made, read once from the database's clock when its
// seeding starts, so that every part counts "today" and its hours from the same instant (a making
// that crosses midnight still makes one day) and nothing of today is dated after it.
#include "platform/db/Connection.h"

namespace database::demo {

// Holds the moment for the seeding of `c` while it lives (BuildDemoDatabase and the server's seed
// make one around their parts); nested ones keep the outer moment.
class MomentoDemo {
 public:
  explicit MomentoDemo(db::Connection& c);
  ~MomentoDemo();
  MomentoDemo(const MomentoDemo&) = delete;
  MomentoDemo& operator=(const MomentoDemo&) = delete;

 private:
  bool dono_ = false;
};

// The moment the demo is made (the database's clock, as a day number with its time); outside a
// seeding, the database's clock now.
double Agora(db::Connection& c);
// Today on the demo's clock, as a day number (the demo's dates are counted from it).
double Hoje(db::Connection& c);
// `horas` o'clock of `dia`, never later than the moment the demo is made. The hours of the day
// the demo is made are drawn, in their order, into the part of it already gone (made at 00:00:30,
// the day's 08:00 is 00:00:10; made at 23:59:30, about 08:00), in whole seconds; other days keep
// their hours. A document of today is then never issued in the firm's future.
double NaHora(db::Connection& c, double dia, double horas);
// A span of `dias` after a time of the day the demo is made, drawn as NaHora draws that day's
// hours (in whole seconds, rounded down): what follows a document of today by hours (its
// authorisation, its cancellation) then stays before the making too. For the SQL that adds
// it to a date column of today's rows.
double NoDiaDeHoje(db::Connection& c, double dias);

}  // namespace database::demo
