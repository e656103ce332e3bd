/*
 * Simulates one aircraft in time steps, on the ground and in the air, with its engines and fuel.
 * StartPhase checks an order and sets up its path, route or level; StepFlight then runs the
 * engines and the active phase's step function, which returns 1 while it runs, 0 when done and -1
 * on failure. Airborne phases store targets with HoldTargets, steer, and let StepAirborne move the
 * aircraft toward them; taxi, line-up and parking follow m->path. Progress within a phase lives in
 * m->sub, while route and targets outlast the phase, so the aircraft flies on between orders.
 * Place the aircraft before setting a route, since PlaceAircraft clears it.
 */
#include "simhost/flight.h"

#include <algorithm>
#include <cmath>

#include "simhost/geo.h"
#include "platform/win/saturate.h"

namespace simhost {

const char* const kTankNames[kTankCount] = {
    "CENTER", "CENTER2", "CENTER3", "LEFT MAIN", "LEFT AUX", "LEFT TIP",
    "RIGHT MAIN", "RIGHT AUX", "RIGHT TIP", "EXTERNAL1", "EXTERNAL2"};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kMsPerKt = 0.514444;
constexpr double kGravity = 9.80665;
// 101.27 ft/min is one knot and 0.052408 is tan 3°, so 140 kt needs a sink of about 743 ft/min to
// stay on the path.
constexpr double kFpmPerKtPerDeg3 = 101.27 * 0.052408;  // ft/min per knot on a 3° path

// Indexed by flapsIndex. The last entry divides in TrailingEdgeFlapsPercent, so it must not be
// zero.
constexpr double kFlapDetentDeg[kFlapsMax + 1] = {0, 1, 2, 5, 10, 15, 25, 30, 40};
constexpr int kTakeoffFlaps = 3;   // flaps 5

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Rates are positive amounts per second, and the result stops at the target instead of passing it.
// From 10 toward 12 at upRate 1.5 and dt 1 it gives 11.5, then 12. An upRate of 0 holds a value
// that is below its target.
double Approach(double v, double target, double upRate, double downRate, double dt) {
    if (v < target) return std::min(target, v + upRate * dt);
    return std::max(target, v - downRate * dt);
}

AircraftState& Ac(FlightModel* m) { return m->ac; }

// Height above groundElevFt, which changes only when the aircraft is placed or a takeoff or
// landing order starts. En route it still refers to the departure field, not to the terrain below.
double AglFt(const AircraftState& a) { return a.altFt - a.groundElevFt; }

// ---------------------------------------------------------------- engines and fuel

void StepEngines(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const ModelParams& p = m->params;
    double total = 0;
    for (int i = 0; i < a.engineCount && i < kMaxEngines; ++i) {
        if (a.combustion[i]) {
            // Linear from idle to 100: with idle at 20, a throttle of 50 asks for 60% N1.
            double target = p.idleN1 + (100.0 - p.idleN1) * Clamp(a.throttlePct, 0, 100) / 100.0;
            // The landing roll holds the throttle at 0, so without this floor the engines would
            // stay at idle in reverse.
            if (a.reverserPct > 0) target = std::max(target, 60.0);
            a.n1Pct[i] = Approach(a.n1Pct[i], target, 8.0, 6.0, dt);
            // Flow grows with the square of the spool-up, so halfway between idle and 100% N1
            // burns a quarter of the range above idle flow. The clamp gives an engine still below
            // idle the idle flow.
            double x = Clamp((a.n1Pct[i] - p.idleN1) / (100.0 - p.idleN1), 0, 1);
            a.fuelFlowPph[i] = p.idlePph + (p.maxPph - p.idlePph) * x * x;
        } else {
            // The spool-down below loses 3% a second while the starter adds only 0.6%, so without
            // the exception for the starting phase an engine could not wind up. The order stays in
            // the model after its phase ends, hence the test of m->active as well.
            a.fuelFlowPph[i] = 0;
            // Spools down unless the starter is winding it up.
            if (!(m->active && m->order.kind == PhaseKind::EnginesOn))
                a.n1Pct[i] = std::max(0.0, a.n1Pct[i] - 3.0 * dt);
        }
        total += a.fuelFlowPph[i];
    }
    // Burn order of a jet: centre tanks first, then the mains evenly, then the rest.
    double gal = total / kJetFuelLbPerGal * dt / 3600.0;
    // By now gal is this step's burn in gallons. Each stage takes no more than a tank holds and
    // leaves the rest in gal for the next stage, so no tank is drawn below zero.
    static const int kCentres[] = {kTankCenter, kTankCenter2, kTankCenter3};
    for (int t : kCentres) {
        double take = std::min(gal, a.tankGal[t]);
        a.tankGal[t] -= take;
        gal -= take;
    }
    if (gal > 0) {
        // A main that can't give its half leaves the shortfall in gal. With 1.0 to burn, 0.2 in
        // the left and plenty in the right, they give 0.2 and 0.5, and the loop below looks for
        // the other 0.3 in tank order.
        double half = gal / 2;
        double l = std::min(half, a.tankGal[kTankLeftMain]);
        double r = std::min(half, a.tankGal[kTankRightMain]);
        a.tankGal[kTankLeftMain] -= l;
        a.tankGal[kTankRightMain] -= r;
        gal -= l + r;
    }
    for (int t = 0; t < kTankCount && gal > 0; ++t) {
        double take = std::min(gal, a.tankGal[t]);
        a.tankGal[t] -= take;
        gal -= take;
    }
    // Flameout comes after the burn, so flow drops to zero and the spool-down begins on the next
    // step.
    if (TotalFuelGal(a) <= 0) {
        for (bool& c : a.combustion) c = false;
    }
}

// ---------------------------------------------------------------- motion

void MoveAlong(AircraftState& a, double courseDeg, double metres) {
    MovePoint(a.latDeg, a.lonDeg, courseDeg, metres / kMetresPerNm, &a.latDeg, &a.lonDeg);
}

void TurnToward(AircraftState& a, double course, double maxRateDegS, double dt) {
    // The wrapped difference picks the shorter way round: from 350 to 10 it is +20, not -340. The
    // clamp lets the last step land on the course without overshooting.
    double d = Wrap180(course - a.headingTrue);
    double step = maxRateDegS * dt;
    a.headingTrue = Wrap360(a.headingTrue + Clamp(d, -step, step));
}

// On the ground there is no wind or altitude correction, so the three speeds are one. The takeoff
// roll relies on this when it compares iasKt with the rotation speed.
void SetGroundSpeed(AircraftState& a, double kt) {
    a.gsKt = kt;
    a.iasKt = kt;
    a.tasKt = kt;
}

// Follows m->path on the ground. True once the last point is reached.
bool FollowPath(FlightModel* m, double dt, bool stopAtEnd) {
    AircraftState& a = Ac(m);
    // An empty or finished path counts as reached, and the aircraft is not moved.
    if (m->pathNext >= m->path.size()) return true;
    const Waypoint& next = m->path[m->pathNext];
    double distM = DistanceNm(a.latDeg, a.lonDeg, next.latDeg, next.lonDeg) * kMetresPerNm;
    double course = CourseDeg(a.latDeg, a.lonDeg, next.latDeg, next.lonDeg);
    double target = m->pathKt;
    if (m->pathNext + 1 < m->path.size()) {
        const Waypoint& after = m->path[m->pathNext + 1];
        double turn = std::fabs(Wrap180(CourseDeg(next.latDeg, next.lonDeg, after.latDeg,
                                                  after.lonDeg) - course));
        // For a bend sharper than 30° the speed falls linearly over the last 150 m. With 20 kt on
        // the straight and 8 kt in turns, 75 m out allows 14 kt.
        if (turn > 30 && distM < 150)
            target = std::min(target, m->pathTurnKt + distM / 150.0 * (m->pathKt - m->pathTurnKt));
    } else if (stopAtEnd) {
        // Brake so as to stop on the point: v = sqrt(2 a d) at 1 m/s².
        target = std::min(target, std::sqrt(2.0 * 1.0 * distM) / kMsPerKt);
        // The braking curve allows about 19 kt at 50 m but falls to zero at the point itself, so
        // the aircraft would creep and take ever longer to arrive. The floor of 1 kt, or pathKt if
        // that is lower, carries it there.
        target = std::max(target, std::min(m->pathKt, 1.0));
    }
    SetGroundSpeed(a, Approach(a.gsKt, target, 1.5, 2.5, dt));
    a.movingBackward = false;
    if (a.gsKt > 0.5) a.lightTaxi = true;
    double step = a.gsKt * kMsPerKt * dt;
    // Distance left over at one point is spent toward the next, so a long step can pass several
    // close points.
    while (step > 0 && m->pathNext < m->path.size()) {
        const Waypoint& p = m->path[m->pathNext];
        double d = DistanceNm(a.latDeg, a.lonDeg, p.latDeg, p.lonDeg) * kMetresPerNm;
        double c = CourseDeg(a.latDeg, a.lonDeg, p.latDeg, p.lonDeg);
        // Within 5 cm the course to the point means little and could swing the nose, so the
        // heading is left alone. Position moves along the course rather than the heading, so a
        // lagging nose does not pull the aircraft off its path.
        if (d > 0.05) TurnToward(a, c, 30.0, dt);
        // Taking the point's own coordinates keeps rounding from building up, and a duplicate
        // point, at distance 0, is passed at once.
        if (step >= d) {
            a.latDeg = p.latDeg;
            a.lonDeg = p.lonDeg;
            step -= d;
            ++m->pathNext;
        } else {
            MoveAlong(a, c, step);
            step = 0;
        }
    }
    if (m->pathNext >= m->path.size()) {
        if (stopAtEnd) SetGroundSpeed(a, 0);
        return true;
    }
    return false;
}

// Restarts at the first point; the speeds are the limits for straights and for sharp bends.
void SetPath(FlightModel* m, std::vector<Waypoint> pts, double kt, double turnKt) {
    m->path = std::move(pts);
    m->pathNext = 0;
    m->pathKt = kt;
    m->pathTurnKt = turnKt;
}

Waypoint Point(double lat, double lon) {
    Waypoint w;
    w.latDeg = lat;
    w.lonDeg = lon;
    return w;
}

// The point `metres` from (lat, lon) on course.
Waypoint Offset(double lat, double lon, double course, double metres) {
    Waypoint w;
    MovePoint(lat, lon, course, metres / kMetresPerNm, &w.latDeg, &w.lonDeg);
    return w;
}

// ---------------------------------------------------------------- air

double TasFromIas(double ias, double altFt) { return ias * (1.0 + 0.02 * std::max(0.0, altFt) / 1000.0); }

// Turns toward a heading at up to standard rate, banking as the turn needs.
void SteerAir(FlightModel* m, double desired, double dt) {
    AircraftState& a = Ac(m);
    // The 60 kt floor keeps the division below from blowing up at very low speed.
    double v = std::max(a.tasKt, 60.0) * kMsPerKt;
    // The turn rate is limited by 25° of bank or 3° a second, whichever is less. At 250 kt the
    // bank allows about 2° a second; below about 170 kt the 3° limit decides.
    double maxRate = std::min(3.0, std::tan(25 * kRad) * kGravity / v / kRad);
    double d = Wrap180(desired - a.headingTrue);
    // The rate shrinks with the error, 2° off giving 0.8° a second, so the turn eases out. Steps
    // shorter than 2.5 s can't overshoot.
    double rate = Clamp(d * 0.4, -maxRate, maxRate);
    a.headingTrue = Wrap360(a.headingTrue + rate * dt);
    // Bank is worked back from the rate and feeds the load factor; the heading does not depend on
    // it.
    double bank = std::atan(v * rate * kRad / kGravity) / kRad;
    a.bankDeg = Approach(a.bankDeg, bank, 5.0, 5.0, dt);
}

// How far before a waypoint the turn must begin so that its arc joins the next leg: radius times
// the tangent of half the turn. At 250 kt the radius is about 1.95 nm, which is also the lead for
// a 90° turn. The lower limit lets a near miss count as reached when there is no turn, and the
// upper one tames the tangent close to 180°.
double TurnLeadNm(const AircraftState& a, double turnDeg) {
    double v = std::max(a.tasKt, 60.0) * kMsPerKt;
    double rate = std::min(3.0, std::tan(25 * kRad) * kGravity / v / kRad) * kRad;
    double radiusNm = v / rate / kMetresPerNm;
    return Clamp(radiusNm * std::tan(std::fabs(turnDeg) * kRad / 2), 0.3, 3.0);
}

// Steers along the route, sequencing waypoints; holds the heading past its end.
void FollowRoute(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    // Several waypoints can be dropped in one step. The last one has no leg after it, so its turn
    // is 0 and it is reached within 0.3 nm.
    while (m->routeNext < m->route.size()) {
        const Waypoint& w = m->route[m->routeNext];
        double dist = DistanceNm(a.latDeg, a.lonDeg, w.latDeg, w.lonDeg);
        double course = CourseDeg(a.latDeg, a.lonDeg, w.latDeg, w.lonDeg);
        double turn = 0;
        if (m->routeNext + 1 < m->route.size()) {
            const Waypoint& n = m->route[m->routeNext + 1];
            turn = Wrap180(CourseDeg(w.latDeg, w.lonDeg, n.latDeg, n.lonDeg) - course);
        }
        // A close waypoint more than 100° off the nose has been missed. Without this test the
        // aircraft could circle it endlessly, as its turn may be too wide to hit it.
        bool behind = dist < 2.0 && std::fabs(Wrap180(course - a.headingTrue)) > 100;
        if (dist <= TurnLeadNm(a, turn) || behind) {
            ++m->routeNext;
            continue;
        }
        SteerAir(m, course, dt);
        return;
    }
    // Steering toward the present heading makes the rate zero and lets any remaining bank roll
    // out.
    SteerAir(m, a.headingTrue, dt);
}

// Speed, vertical speed, flaps and gear toward the autopilot targets.
void StepAirborne(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const ModelParams& p = m->params;
    double target = m->targetIasKt;
    bool descending = a.vsFpm < -300;
    // In a descent the low-level limit applies from 12,000 ft already, so the speed has time to
    // bleed off before 10,000 ft.
    if (a.altFt < 10000 || (descending && a.altFt < 12000)) target = std::min(target, p.lowLevelKt);
    double oldIas = a.iasKt;
    a.iasKt = Approach(a.iasKt, target, 1.5, 1.2, dt);
    // Needs dt above zero, as does the load factor further down; StepFlight turns other steps
    // away.
    double accel = (a.iasKt - oldIas) / dt;

    // Each foot of altitude error asks for 6 ft/min, so 100 ft low commands a climb of 600. The
    // feed term is added for targets that move, such as the glide path, which error alone would
    // follow with a constant lag.
    double vsCmd = Clamp(m->feedVsFpm + (m->targetAltFt - a.altFt) * 6.0, -m->maxDownFpm, m->maxUpFpm);
    double oldVs = a.vsFpm;
    a.vsFpm = Approach(a.vsFpm, vsCmd, 500.0, 500.0, dt);
    a.altFt += a.vsFpm / 60.0 * dt;
    // True airspeed gains 2% per 1,000 ft: 250 kt indicated at 10,000 ft is 300 kt. With no wind,
    // ground speed is the same.
    a.tasKt = TasFromIas(a.iasKt, a.altFt);
    a.gsKt = a.tasKt;

    double gamma = std::atan(a.vsFpm / (std::max(a.tasKt, 60.0) * 101.27)) / kRad;
    // A rough angle of attack that grows as speed falls and flaps extend: 140 kt with flapsIndex 7
    // gives 2 + 3.2 + 1.4 = 6.6°.
    double aoa = Clamp(2.0 + (220.0 - a.iasKt) * 0.04 + a.flapsIndex * 0.2, 0.5, 8.0);
    a.pitchDeg = Approach(a.pitchDeg, gamma + aoa, 3.0, 3.0, dt);
    double dvs = (a.vsFpm - oldVs) / 60.0 / dt;   // ft/s²
    a.gForce = 1.0 / std::cos(a.bankDeg * kRad) + dvs / 32.174;

    // Speed and climb are already settled; the throttle is derived from them so that StepEngines
    // gets a plausible N1 and fuel burn on the next step. Level at constant speed gives 60.
    a.throttlePct = Clamp(60.0 + vsCmd / 50.0 + accel * 15.0, 5.0, 95.0);

    if (m->approachFlaps) {
        int want = 0;
        if (a.iasKt < 225) want = 1;
        if (a.iasKt < 205) want = 3;
        if (a.iasKt < 185) want = 5;
        if (a.iasKt < 165) want = 6;
        if (a.iasKt < 155) want = 7;
        // Taking the larger index means a brief gain in speed on approach does not retract flaps
        // already out.
        a.flapsIndex = std::max(a.flapsIndex, want);
    } else if (a.vsFpm >= -300) {
        // Retraction is skipped while sinking faster than 300 ft/min. Accelerating through 190 kt
        // brings the flaps to index 1 and through 215 kt to 0.
        if (a.iasKt > 215) a.flapsIndex = 0;
        else if (a.iasKt > 190) a.flapsIndex = std::min(a.flapsIndex, 1);
    }
    if (!a.onGround && AglFt(a) > 100 && a.vsFpm > 300 && !m->approachFlaps) a.gearDown = false;

    // The sign of the vertical speed decides which way the lights switch, so level flight at the
    // threshold leaves them as they are.
    if (a.vsFpm > 0 && a.altFt > p.landingLightsFt) a.lightLanding = false;
    if (a.vsFpm < 0 && a.altFt < p.landingLightsFt) a.lightLanding = true;

    MoveAlong(a, a.headingTrue, a.gsKt * kMsPerKt * dt);
}

// Both vertical limits are given as positive numbers and StepAirborne negates the downward one;
// feed is signed, negative for a descent. The targets stay in force after the phase that set them.
void HoldTargets(FlightModel* m, double ias, double alt, double up, double down, double feed) {
    m->targetIasKt = ias;
    m->targetAltFt = alt;
    m->maxUpFpm = up;
    m->maxDownFpm = down;
    m->feedVsFpm = feed;
}

double RouteEndAlt(const FlightModel& m) {
    // Searches backwards for the last altitude among the waypoints still ahead. Once the route is
    // flown out it finds none and the fallback applies, so callers must ask before that.
    for (size_t i = m.route.size(); i > m.routeNext; --i)
        if (m.route[i - 1].hasAlt) return m.route[i - 1].altFt;
    return m.ac.groundElevFt + 3000.0;
}

double ClimbRate(const FlightModel& m) {
    // Thinner air above 10,000 ft gives a slower climb.
    double alt = m.ac.altFt;
    // A climbFpm of 2,400 is halved to 1,200 at 25,000 ft. The factor reaches zero at 40,000 ft,
    // so the floor of 800 keeps a high target reachable.
    return alt < 10000 ? m.params.climbFpm : std::max(800.0, m.params.climbFpm * (1.0 - (alt - 10000) / 30000));
}

// ---------------------------------------------------------------- phases

bool Fail(FlightModel* m, const std::string& why) {
    // StepFlight also ends the phase on a non-empty error, which stays readable until the next
    // StartPhase.
    m->error = why;
    m->active = false;
    return false;
}

int StepEnginesOn(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const ModelParams& p = m->params;
    a.lightBeacon = true;
    a.lightNav = true;
    a.throttlePct = 0;
    // Last engine first, one at a time: the starter winds it up, fuel at 15%.
    for (int i = a.engineCount - 1; i >= 0; --i) {
        // An engine counts as started once it burns fuel and is within 0.5% of idle. Until then
        // the function returns from inside the loop, which makes the other engines wait.
        if (a.combustion[i] && a.n1Pct[i] >= p.idleN1 - 0.5) continue;
        if (!a.combustion[i]) {
            // At 0.6% a second, 15% takes 25 s from rest. Once fuel is on, StepEngines carries the
            // engine up to idle.
            a.n1Pct[i] = std::min(a.n1Pct[i] + 0.6 * dt, p.idleN1);
            if (a.n1Pct[i] >= 15) a.combustion[i] = true;
        }
        return 1;
    }
    return 0;
}

int StepEnginesOff(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    a.throttlePct = 0;
    bool spinning = false;
    (void)dt;
    for (int i = 0; i < a.engineCount; ++i) {
        // Fuel is cut at once, while StepEngines winds N1 down at 3% a second over the following
        // steps. The beacon stays lit until the last engine has stopped.
        a.combustion[i] = false;
        if (a.n1Pct[i] > 0) spinning = true;
    }
    if (spinning) return 1;
    a.lightBeacon = false;
    return 0;
}

void GroundIdle(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    // tugState 0 pushes straight back, 1 also increases the heading and 2 decreases it. Other
    // values, or the parking brake, let the aircraft slow to a stop.
    bool tug = a.tugState >= 0 && a.tugState <= 2 && !a.parkingBrake;
    if (tug) {
        SetGroundSpeed(a, Approach(a.gsKt, 2.5, 0.5, 1.0, dt));
        a.movingBackward = true;
        if (a.tugState == 1) a.headingTrue = Wrap360(a.headingTrue + 3.0 * dt);
        if (a.tugState == 2) a.headingTrue = Wrap360(a.headingTrue - 3.0 * dt);
    } else if (a.gsKt > 0) {
        SetGroundSpeed(a, Approach(a.gsKt, 0, 0, a.parkingBrake ? 6.0 : 2.5, dt));
    }
    if (a.gsKt > 0) {
        // movingBackward is cleared only at standstill, so an aircraft released by the tug goes on
        // rolling tail first while it slows.
        double course = a.movingBackward ? Wrap360(a.headingTrue + 180) : a.headingTrue;
        MoveAlong(a, course, a.gsKt * kMsPerKt * dt);
    } else {
        a.movingBackward = false;
    }
    a.vsFpm = 0;
    a.altFt = a.groundElevFt;
    a.pitchDeg = Approach(a.pitchDeg, 0, 2, 2, dt);
    a.bankDeg = 0;
    a.gForce = 1.0;
    if (a.gsKt <= 0.5) a.lightTaxi = false;
}

// m->sub runs from 0, the straight push, through 1, the turn, to 2, the stop; without a heading in
// the order the turn is skipped.
int StepPushback(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const PhaseOrder& o = m->order;
    a.parkingBrake = false;
    a.throttlePct = 0;
    a.movingBackward = true;
    double back = Wrap360(a.headingTrue + 180);
    if (m->sub == 0) {
        double left = o.distanceFt - m->pushedFt;
        // The speed limit follows a 0.3 m/s² braking curve, which takes over from the 3 kt cap in
        // about the last 10 ft. The added 0.3 kt keeps the push from stalling short of its
        // distance.
        double target = std::min(3.0, std::sqrt(2.0 * 0.3 * std::max(left, 0.0) * 0.3048) / kMsPerKt + 0.3);
        SetGroundSpeed(a, Approach(a.gsKt, target, 0.5, 0.8, dt));
        double ft = a.gsKt * kMsPerKt * dt / 0.3048;
        if (ft >= left) {
            // Cutting the last step makes the straight push exactly distanceFt long; the turn and
            // the final slowing add to it.
            ft = left;
            m->sub = o.hasHeading ? 1 : 2;
        }
        MoveAlong(a, back, ft * 0.3048);
        m->pushedFt += ft;
        return 1;
    }
    if (m->sub == 1) {
        // The tug swings the tail: moving backwards while the nose comes round.
        SetGroundSpeed(a, Approach(a.gsKt, 2.0, 0.5, 0.8, dt));
        MoveAlong(a, back, a.gsKt * kMsPerKt * dt);
        TurnToward(a, o.headingDeg, 3.0, dt);
        if (std::fabs(Wrap180(o.headingDeg - a.headingTrue)) < 0.01) m->sub = 2;
        return 1;
    }
    SetGroundSpeed(a, Approach(a.gsKt, 0, 0, 1.0, dt));
    MoveAlong(a, back, a.gsKt * kMsPerKt * dt);
    if (a.gsKt > 0) return 1;
    a.parkingBrake = true;
    return 0;
}

int StepTaxi(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    a.parkingBrake = false;
    // The throttle only feeds the engine model here, because FollowPath sets the speed itself.
    a.throttlePct = a.gsKt < m->pathKt - 1 ? 25 : 12;
    a.altFt = a.groundElevFt;
    a.vsFpm = 0;
    a.pitchDeg = 0;
    if (FollowPath(m, dt, true)) {
        a.throttlePct = 0;
        return 0;
    }
    return 1;
}

int StepPark(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    a.parkingBrake = false;
    a.throttlePct = 0;
    // Without a position the aircraft brakes straight ahead. With one it follows the path from
    // StartPhase, whose lead-in already points along the stand, so setting the exact heading at
    // the end is normally a small correction.
    bool there = m->order.hasPosition ? FollowPath(m, dt, true) : false;
    if (!m->order.hasPosition) {
        SetGroundSpeed(a, Approach(a.gsKt, 0, 0, 2.5, dt));
        MoveAlong(a, a.headingTrue, a.gsKt * kMsPerKt * dt);
        there = a.gsKt <= 0;
    }
    if (!there) return 1;
    SetGroundSpeed(a, 0);
    if (m->order.hasPosition) a.headingTrue = Wrap360(m->order.headingDeg);
    a.parkingBrake = true;
    a.lightTaxi = false;
    return 0;
}

int StepTakeoff(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const ModelParams& p = m->params;
    const PhaseOrder& o = m->order;
    switch (m->sub) {
    case 0:  // line up: on to the threshold and a little way down the centreline
        a.parkingBrake = false;
        a.throttlePct = 12;
        // Flaps already set to another position are kept.
        if (a.flapsIndex == 0) a.flapsIndex = kTakeoffFlaps;
        if (!FollowPath(m, dt, true)) return 1;
        a.headingTrue = Wrap360(o.headingDeg);
        a.lightLanding = true;
        a.lightTaxi = false;
        m->sub = 1;
        return 1;
    case 1: {  // the roll
        a.throttlePct = 95;
        // Knots per second, fading with speed: 4.5 at rest, 3.5 at 100 kt, and 2.5 from 200 kt on.
        double accel = Clamp(4.5 - a.gsKt / 100.0, 2.5, 4.5);
        SetGroundSpeed(a, a.gsKt + accel * dt);
        MoveAlong(a, a.headingTrue, a.gsKt * kMsPerKt * dt);
        if (a.iasKt >= p.vrKt) m->sub = 2;
        return 1;
    }
    case 2: {  // rotation
        SetGroundSpeed(a, a.gsKt + 3.0 * dt);
        a.pitchDeg = std::min(a.pitchDeg + 3.0 * dt, 15.0);
        MoveAlong(a, a.headingTrue, a.gsKt * kMsPerKt * dt);
        // At 3° a second from level the aircraft leaves the ground after 2.5 s. The targets must
        // be set here, because StepAirborne takes over on the next step.
        if (a.pitchDeg >= 7.5) {
            a.onGround = false;
            m->landed = false;
            m->touchedDown = false;
            HoldTargets(m, p.v2Kt + 15, a.groundElevFt + 1500, p.climbFpm, p.descentFpm, p.climbFpm);
            m->sub = 3;
        }
        return 1;
    }
    default:  // initial climb
        StepAirborne(m, dt);
        SteerAir(m, o.headingDeg, dt);
        // The phase ends below its 1,500 ft target, so the aircraft is still climbing when the
        // next order can arrive. Until then it holds the runway heading and ignores the route.
        if (AglFt(a) >= 1000) return 0;
        return 1;
    }
}

int StepClimb(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    // Renewed each step because the available climb rate falls with altitude. The targets remain
    // afterwards, so the aircraft levels off at the ordered altitude.
    HoldTargets(m, m->order.kt, m->order.altFt, ClimbRate(*m), m->params.descentFpm, 0);
    FollowRoute(m, dt);
    StepAirborne(m, dt);
    return std::fabs(a.altFt - m->order.altFt) < 10 ? 0 : 1;
}

int StepCruise(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    HoldTargets(m, m->order.hasKt ? m->order.kt : m->targetIasKt, m->levelAltFt,
                ClimbRate(*m), m->params.descentFpm, 0);
    FollowRoute(m, dt);
    StepAirborne(m, dt);
    // Top of descent: three miles per thousand feet, plus room to slow down.
    double endAlt = RouteEndAlt(*m);
    // From 35,000 ft down to 3,000 ft at 290 kt: 32 × 3.3 = 105.6 nm, plus 40 / 8 = 5 nm to slow
    // down, so the descent is due about 110.6 nm before the end.
    double need = std::max(0.0, a.altFt - endAlt) / 1000.0 * 3.3 + std::max(0.0, a.iasKt - 250.0) / 8.0;
    if (RouteRemainingNm(*m) <= need || m->routeNext >= m->route.size()) return 0;
    return 1;
}

int StepDescend(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const ModelParams& p = m->params;
    double endAlt = m->order.hasAlt ? m->order.altFt : RouteEndAlt(*m);
    double remaining = RouteRemainingNm(*m);
    // Plan on the slower ground speed below 10,000 ft, not on the cruise speed.
    double minutes = remaining / std::clamp(a.gsKt, 120.0, 280.0) * 60.0;
    // Spreads the height over the time left: 10,000 ft in 12 minutes is about 833 ft/min. The
    // half-minute minimum keeps the division finite at the route's end.
    double rate = Clamp((a.altFt - endAlt) / std::max(minutes, 0.5), 500.0, p.descentFpm);
    // Within 50 ft the feed is dropped so that the altitude error alone brings the aircraft level.
    double feed = a.altFt > endAlt + 50 ? -rate : 0;
    HoldTargets(m, m->order.hasKt ? m->order.kt : 280.0, endAlt, ClimbRate(*m), rate, feed);
    FollowRoute(m, dt);
    StepAirborne(m, dt);
    if (m->routeNext >= m->route.size()) {
        // Uses endAlt from before the last waypoint was passed, because RouteEndAlt would now
        // return its fallback. Clearing the feed lets the aircraft hold that altitude between
        // phases.
        HoldTargets(m, m->targetIasKt, endAlt, ClimbRate(*m), p.descentFpm, 0);
        return 0;
    }
    return 1;
}

int StepFly(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const ModelParams& p = m->params;
    if (m->routeNext >= m->route.size()) return 0;
    const Waypoint& w = m->route[m->routeNext];
    // A waypoint without an altitude or speed leaves the previous target in force.
    double alt = w.hasAlt ? w.altFt : m->targetAltFt;
    double ias = w.hasKt ? w.kt : m->targetIasKt;
    double down = p.descentFpm, feed = 0;
    if (alt < a.altFt - 50) {
        double minutes = DistanceNm(a.latDeg, a.lonDeg, w.latDeg, w.lonDeg) / std::max(a.gsKt, 120.0) * 60.0;
        // The sink rate is planned to reach the altitude at this waypoint, not at the end of the
        // route.
        down = Clamp((a.altFt - alt) / std::max(minutes, 0.5), 500.0, p.descentFpm);
        feed = -down;
    }
    HoldTargets(m, ias, alt, ClimbRate(*m), down, feed);
    FollowRoute(m, dt);
    StepAirborne(m, dt);
    return m->routeNext >= m->route.size() ? 0 : 1;
}

int StepLand(FlightModel* m, double dt) {
    AircraftState& a = Ac(m);
    const ModelParams& p = m->params;
    const PhaseOrder& o = m->order;
    double along = 0, cross = 0;
    AlongCross(o.latDeg, o.lonDeg, o.headingDeg, a.latDeg, a.lonDeg, &along, &cross);
    const double tdzNm = 1000.0 / kFeetPerNm;
    // Distance to the aiming point 1,000 ft beyond the threshold; it turns negative once that
    // point is passed.
    double toGoNm = tdzNm - along;
    if (m->sub == 0 || m->sub == 1) {
        if (along > tdzNm + 1.0) {
            Fail(m, "landing: the aircraft passed the runway in the air");
            return -1;
        }
        // Pure pursuit of a point on the extended centreline 1.2 nm ahead.
        double intercept = std::atan2(-cross, 1.2) / kRad;
        // Being 1.2 nm off the centreline gives the full 45° cut. The angle shrinks with the
        // offset, so the aircraft joins the runway heading smoothly.
        SteerAir(m, Wrap360(o.headingDeg + Clamp(intercept, -45, 45)), dt);
    }
    if (m->sub == 0) {  // approach
        m->approachFlaps = true;
        double gp = o.elevFt + toGoNm * kFeetPerNm * std::tan(3.0 * kRad);
        // The lower of the two makes the aircraft hold its level until the path comes down to it,
        // rather than climb to reach the path. Ten miles out the path is about 3,180 ft above the
        // runway.
        double target = std::min(m->levelAltFt, gp);
        double feed = gp < m->levelAltFt ? -a.gsKt * kFpmPerKtPerDeg3 : 0;
        double ias = toGoNm > 12 ? 210 : (toGoNm > 6 ? 180 : p.vrefKt + 5);
        HoldTargets(m, ias, target, 500, 1800, feed);
        if (toGoNm < 10 || AglFt(a) < 2500) a.gearDown = true;
        a.lightLanding = true;
        StepAirborne(m, dt);
        if (AglFt(a) <= p.flareFt && toGoNm < 3.0) {
            // Both are negative, so this picks the steeper sink. The flare can then only ease
            // toward the touchdown rate, even if the approach was momentarily shallower.
            m->flareStartVs = std::min(a.vsFpm, p.touchdownFpm);
            m->sub = 1;
        }
        return 1;
    }
    if (m->sub == 1) {  // flare: the sink rate eases toward the touchdown rate
        double agl = std::max(AglFt(a), 0.0);
        // Linear in height: starting at -750 with a touchdown rate of -150, half the flare height
        // gives -450. At zero height the rate is still downward, so the aircraft does reach the
        // ground.
        a.vsFpm = p.touchdownFpm + (m->flareStartVs - p.touchdownFpm) * (agl / p.flareFt);
        a.iasKt = Approach(a.iasKt, p.vrefKt - 5, 0, 1.0, dt);
        a.tasKt = TasFromIas(a.iasKt, a.altFt);
        a.gsKt = a.tasKt;
        a.throttlePct = 0;
        a.pitchDeg = Approach(a.pitchDeg, 6.0, 2.0, 2.0, dt);
        a.bankDeg = Approach(a.bankDeg, 0, 5, 5, dt);
        a.gForce = 1.0;
        a.altFt += a.vsFpm / 60.0 * dt;
        MoveAlong(a, a.headingTrue, a.gsKt * kMsPerKt * dt);
        if (a.altFt <= a.groundElevFt) {
            m->touchedDown = true;
            m->touchdownVsFpm = a.vsFpm;
            m->touchdownLat = a.latDeg;
            m->touchdownLon = a.lonDeg;
            // A touchdown at -150 ft/min shows 1.125 g for this one step; the roll-out sets it
            // back to 1.
            a.gForce = 1.0 + std::fabs(a.vsFpm) / 1200.0;
            a.altFt = a.groundElevFt;
            a.onGround = true;
            a.bankDeg = 0;
            // landed makes the next taxi order raise the flaps; a takeoff clears it.
            m->landed = true;
            m->approachFlaps = false;
            m->sub = 2;
        }
        return 1;
    }
    // Roll-out on the centreline: reversers above 60 kt, brakes down to taxi speed.
    a.vsFpm = 0;
    a.altFt = a.groundElevFt;
    a.gForce = 1.0;
    a.throttlePct = 0;
    a.pitchDeg = Approach(a.pitchDeg, 0, 2.0, 2.0, dt);
    TurnToward(a, o.headingDeg, 2.0, dt);
    a.reverserPct = a.gsKt > 60 ? 70 : 0;
    a.lightLanding = a.gsKt > 30;
    double decel = a.gsKt > 60 ? 4.5 : 2.5;
    // The target is never above the present speed, so the roll-out can't accelerate an aircraft
    // that touched down slowly. The phase ends still rolling at taxi speed, and GroundIdle slows
    // it further unless another order follows.
    SetGroundSpeed(a, Approach(a.gsKt, std::min(a.gsKt, p.taxiKt), 0, decel, dt));
    MoveAlong(a, a.headingTrue, a.gsKt * kMsPerKt * dt);
    if (a.gsKt <= p.taxiKt) {
        a.reverserPct = 0;
        return 0;
    }
    return 1;
}

} // namespace

// ---------------------------------------------------------------- fuel helpers

double TotalFuelGal(const AircraftState& a) {
    double t = 0;
    for (double g : a.tankGal) t += g;
    return t;
}

double TotalCapacityGal(const AircraftState& a) {
    double t = 0;
    for (double g : a.tankCapGal) t += g;
    return t;
}

void SetTotalFuelGal(AircraftState* a, double gallons) {
    double left = std::max(gallons, 0.0);
    for (double& g : a->tankGal) g = 0;
    // Mains fill first, in proportion to capacity, then the others in the order below. With the
    // capacities from InitAircraft, 3,000 gal puts 1,288 in each main and 424 in the centre. Fuel
    // beyond the total capacity is dropped.
    double mains = std::min(left, a->tankCapGal[kTankLeftMain] + a->tankCapGal[kTankRightMain]);
    double capSum = a->tankCapGal[kTankLeftMain] + a->tankCapGal[kTankRightMain];
    if (capSum > 0) {
        a->tankGal[kTankLeftMain] = mains * a->tankCapGal[kTankLeftMain] / capSum;
        a->tankGal[kTankRightMain] = mains * a->tankCapGal[kTankRightMain] / capSum;
    }
    left -= mains;
    static const int kOrder[] = {kTankCenter, kTankCenter2, kTankCenter3, kTankLeftAux,
                                 kTankRightAux, kTankLeftTip, kTankRightTip, kTankExternal1,
                                 kTankExternal2};
    for (int t : kOrder) {
        double put = std::min(left, a->tankCapGal[t]);
        a->tankGal[t] = put;
        left -= put;
    }
}

double FlapsHandlePercent(int index) {
    return Clamp(index, 0, kFlapsMax) * 100.0 / kFlapsMax;
}

// Percent of the largest angle, not of handle travel: index 3 is 5° of 40°, or 12.5%.
double TrailingEdgeFlapsPercent(int index) {
    return kFlapDetentDeg[static_cast<int>(Clamp(index, 0, kFlapsMax))] * 100.0 / kFlapDetentDeg[kFlapsMax];
}

bool AnyEngineRunning(const AircraftState& a) {
    for (int i = 0; i < a.engineCount && i < kMaxEngines; ++i)
        if (a.combustion[i]) return true;
    return false;
}

// ---------------------------------------------------------------- parameters

namespace {
struct ParamRow {
    const char* name;
    double lo, hi;
    double ModelParams::*field;
};
// Limits are inclusive, and the flight steps rely on some of them: flare_ft is a divisor, idle_n1
// must stay below 100 for the fuel formula, and touchdown_fpm must be negative for a flare to end
// on the ground.
const ParamRow kParams[] = {
    {"taxi_kt", 1, 20, &ModelParams::taxiKt},
    {"turn_kt", 1, 20, &ModelParams::turnKt},
    {"vr_kt", 60, 200, &ModelParams::vrKt},
    {"v2_kt", 60, 220, &ModelParams::v2Kt},
    {"vref_kt", 60, 200, &ModelParams::vrefKt},
    {"climb_fpm", 300, 6000, &ModelParams::climbFpm},
    {"descent_fpm", 300, 6000, &ModelParams::descentFpm},
    {"touchdown_fpm", -1500, -10, &ModelParams::touchdownFpm},
    {"flare_ft", 5, 100, &ModelParams::flareFt},
    {"landing_lights_ft", 0, 45000, &ModelParams::landingLightsFt},
    {"idle_n1", 5, 40, &ModelParams::idleN1},
    {"idle_pph", 0, 5000, &ModelParams::idlePph},
    {"max_pph", 0, 50000, &ModelParams::maxPph},
    {"low_level_kt", 100, 400, &ModelParams::lowLevelKt},
};
} // namespace

bool IsModelParam(const std::string& name) {
    if (name == "engines") return true;
    for (const ParamRow& r : kParams)
        if (name == r.name) return true;
    return false;
}

bool SetModelParam(ModelParams* p, const std::string& name, double value) {
    if (name == "engines") {
        // The whole-number test also refuses NaN, which passes both range comparisons.
        if (value < 1 || value > kMaxEngines || value != std::floor(value)) return false;
        p->engines = SaturateInt(value);
        return true;
    }
    for (const ParamRow& r : kParams) {
        if (name != r.name) continue;
        // Written as a negated range so that NaN fails too. On false the parameters are unchanged;
        // IsModelParam tells an unknown name from a bad value.
        if (!(value >= r.lo && value <= r.hi)) return false;
        p->*r.field = value;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- model

void InitAircraft(AircraftState* a, const ModelParams& p) {
    *a = AircraftState{};
    // The step functions count engines by this copy, so a later change to params.engines needs
    // another initialisation to take effect.
    a->engineCount = p.engines;
    a->tankCapGal[kTankCenter] = 4299;
    a->tankCapGal[kTankLeftMain] = 1288;
    a->tankCapGal[kTankRightMain] = 1288;
}

void InitModel(FlightModel* m, const ModelParams& p) {
    *m = FlightModel{};
    m->params = p;
    InitAircraft(&m->ac, p);
}

void PlaceAircraft(FlightModel* m, double latDeg, double lonDeg, double headingDeg,
                   double elevFt) {
    AircraftState& a = m->ac;
    a.latDeg = latDeg;
    a.lonDeg = lonDeg;
    a.headingTrue = Wrap360(headingDeg);
    a.groundElevFt = elevFt;
    a.altFt = elevFt;
    a.onGround = true;
    SetGroundSpeed(a, 0);
    a.vsFpm = 0;
    a.pitchDeg = a.bankDeg = 0;
    a.gForce = 1.0;
    a.gearDown = true;
    // Set directly, or the gear would take up to 8 s to extend while already standing on the
    // ground.
    a.gearPos = 1.0;
    a.parkingBrake = true;
    a.reverserPct = 0;
    m->active = false;
    // Cancels the flight in progress but leaves fuel, engines and parameters as they are.
    m->route.clear();
    m->routeNext = 0;
    m->landed = false;
}

void SetRoute(FlightModel* m, const std::vector<Waypoint>& route) {
    m->route = route;
    m->routeNext = 0;
}

// From the aircraft to the next waypoint, then leg by leg. A finished route gives 0.
double RouteRemainingNm(const FlightModel& m) {
    if (m.routeNext >= m.route.size()) return 0;
    const Waypoint& w = m.route[m.routeNext];
    double d = DistanceNm(m.ac.latDeg, m.ac.lonDeg, w.latDeg, w.lonDeg);
    for (size_t i = m.routeNext + 1; i < m.route.size(); ++i)
        d += DistanceNm(m.route[i - 1].latDeg, m.route[i - 1].lonDeg, m.route[i].latDeg,
                        m.route[i].lonDeg);
    return d;
}

const char* PhaseName(PhaseKind k) {
    switch (k) {
    case PhaseKind::None: return "none";
    case PhaseKind::EnginesOn: return "engines-on";
    case PhaseKind::EnginesOff: return "engines-off";
    case PhaseKind::Pushback: return "pushback";
    case PhaseKind::Taxi: return "taxi";
    case PhaseKind::Takeoff: return "takeoff";
    case PhaseKind::Climb: return "climb";
    case PhaseKind::Cruise: return "cruise";
    case PhaseKind::Descend: return "descend";
    case PhaseKind::Fly: return "fly";
    case PhaseKind::Land: return "land";
    case PhaseKind::Park: return "park";
    }
    return "none";
}

// A refusal leaves the phase in progress and its order running; only the old error text is
// cleared. error may be null.
bool StartPhase(FlightModel* m, const PhaseOrder& order, std::string* error) {
    AircraftState& a = m->ac;
    const ModelParams& p = m->params;
    m->error.clear();
    auto refuse = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    bool ground = false, air = false;
    switch (order.kind) {
    case PhaseKind::Pushback: case PhaseKind::Taxi: case PhaseKind::Takeoff: case PhaseKind::Park:
        ground = true;
        break;
    case PhaseKind::Climb: case PhaseKind::Cruise: case PhaseKind::Descend: case PhaseKind::Fly:
    case PhaseKind::Land:
        air = true;
        break;
    case PhaseKind::None:
        return refuse("no phase");
    // Engine start and shutdown are accepted both on the ground and in the air.
    default:
        break;
    }
    if (ground && !a.onGround) return refuse("the aircraft is in the air");
    if (air && a.onGround) return refuse("the aircraft is on the ground");
    // In effect this covers taxi and takeoff; a tug can push, and an aircraft can park, without
    // engines.
    if ((ground && order.kind != PhaseKind::Pushback && order.kind != PhaseKind::Park) ||
        order.kind == PhaseKind::Takeoff) {
        if (!AnyEngineRunning(a)) return refuse("the engines are not running");
    }
    if (order.kind == PhaseKind::Cruise && m->routeNext >= m->route.size())
        return refuse("cruise needs a route to fly");
    if (order.kind == PhaseKind::Takeoff) {
        double d = DistanceNm(a.latDeg, a.lonDeg, order.latDeg, order.lonDeg);
        if (d > 3.0) return refuse("the runway is more than 3 nm away");
    }

    m->order = order;
    m->sub = 0;
    m->phaseSeconds = 0;
    m->active = true;
    switch (order.kind) {
    case PhaseKind::Pushback:
        m->pushedFt = 0;
        break;
    case PhaseKind::Taxi:
        SetPath(m, order.points, std::min(p.taxiKt, 20.0), p.turnKt);
        // After a landing only; before a takeoff the flaps stay as set.
        if (m->landed) a.flapsIndex = 0;   // cleaned up after the landing
        break;
    case PhaseKind::Park: {
        std::vector<Waypoint> pts;
        if (order.hasPosition) {
            // A lead-in point 50 m behind the stand lines the aircraft up, so that it rolls in
            // along the parking heading.
            pts.push_back(Offset(order.latDeg, order.lonDeg, Wrap360(order.headingDeg + 180), 50.0));
            pts.push_back(Point(order.latDeg, order.lonDeg));
        }
        SetPath(m, pts, 6.0, 4.0);
        break;
    }
    case PhaseKind::Takeoff: {
        if (order.hasElev) a.groundElevFt = order.elevFt;
        std::vector<Waypoint> pts;
        // An aircraft already within 10 m of the threshold skips that point and goes straight to
        // the one 60 m down the centreline.
        if (DistanceNm(a.latDeg, a.lonDeg, order.latDeg, order.lonDeg) * kMetresPerNm > 10.0)
            pts.push_back(Point(order.latDeg, order.lonDeg));
        pts.push_back(Offset(order.latDeg, order.lonDeg, order.headingDeg, 60.0));
        SetPath(m, pts, 8.0, 5.0);
        break;
    }
    case PhaseKind::Fly:
        SetRoute(m, order.points);
        break;
    case PhaseKind::Cruise:
        // The target is preferred to the present altitude because a climb ends up to 10 ft off its
        // level, and cruise would otherwise keep that error.
        m->levelAltFt = m->targetAltFt > 0 ? m->targetAltFt : a.altFt;
        break;
    case PhaseKind::Land:
        m->levelAltFt = a.altFt;
        // From here heights above ground refer to the destination runway, which the gear and flare
        // tests need.
        a.groundElevFt = order.elevFt;
        break;
    default:
        break;
    }
    return true;
}

int StepFlight(FlightModel* m, double dt) {
    AircraftState& a = m->ac;
    if (dt <= 0) return m->active ? 1 : 0;
    // Engines run before the phase, so a throttle set by the phase acts on N1 and fuel in the next
    // step.
    StepEngines(m, dt);
    a.gearPos = Approach(a.gearPos, a.gearDown ? 1.0 : 0.0, 1.0 / 8.0, 1.0 / 8.0, dt);
    a.wheelBrake = a.parkingBrake ? 1.0 : 0.0;

    int r = 0;
    if (m->active) {
        m->phaseSeconds += dt;
        switch (m->order.kind) {
        case PhaseKind::EnginesOn: r = StepEnginesOn(m, dt); break;
        case PhaseKind::EnginesOff: r = StepEnginesOff(m, dt); break;
        case PhaseKind::Pushback: r = StepPushback(m, dt); break;
        case PhaseKind::Taxi: r = StepTaxi(m, dt); break;
        case PhaseKind::Takeoff: r = StepTakeoff(m, dt); break;
        case PhaseKind::Climb: r = StepClimb(m, dt); break;
        case PhaseKind::Cruise: r = StepCruise(m, dt); break;
        case PhaseKind::Descend: r = StepDescend(m, dt); break;
        case PhaseKind::Fly: r = StepFly(m, dt); break;
        case PhaseKind::Land: r = StepLand(m, dt); break;
        case PhaseKind::Park: r = StepPark(m, dt); break;
        case PhaseKind::None: r = 0; break;
        }
        // A failure is reported by this one call. Later calls return 0 as if idle, so the caller
        // must act on the -1 or read m->error.
        if (r < 0 || !m->error.empty()) {
            m->active = false;
            return -1;
        }
        // The two engine phases only work the engines and don't move the aircraft, so its rolling
        // or flying is done here.
        bool groundPhase = m->order.kind == PhaseKind::EnginesOn || m->order.kind == PhaseKind::EnginesOff;
        if (groundPhase) {
            if (a.onGround) GroundIdle(m, dt);
            else {
                FollowRoute(m, dt);
                StepAirborne(m, dt);
            }
        }
        if (r == 0) m->active = false;
        return r;
    }
    // Between phases: stand still on the ground, keep the targets in the air.
    if (a.onGround) GroundIdle(m, dt);
    else {
        FollowRoute(m, dt);
        StepAirborne(m, dt);
    }
    return 0;
}

} // namespace simhost
