#pragma once
// The options file's values: one field per key (named after the key's
// current spelling), filled once per run by LoadOptions and read directly by
// every subsystem. Key spellings, defaults and ranges live in the option
// table (engine/state/optiontable.h).

struct OptionSet {
    int DontDisplayOptions;             // DONT_DISPLAY_OPTIONS
    int DontDisplayConfig;              // DONT_DISPLAY_CONFIG
    int DontDisplayAircraft;            // DONT_DISPLAY_AIRCRAFT
    int DontDisplayAirline;             // DONT_DISPLAY_AIRLINE
    int DisableFoCleanup;               // DISABLE_FO_CLEANUP
    int DisableFoRollout;               // DISABLE_FO_ROLLOUT
    int DisableFoTakeoff;               // DISABLE_FO_TAKEOFF
    int DisableLogAudio;                // DISABLE_LOG_AUDIO
    int DisableLogFuelcalc;             // DISABLE_LOG_FUELCALC
    int DisableLogGroundServices;       // DISABLE_LOG_GROUND_SERVICES
    int DisableLogLoading;              // DISABLE_LOG_LOADING
    int DisableLogPaxService;           // DISABLE_LOG_PAX_SERVICE
    int DisableLogPushback;             // DISABLE_LOG_PUSHBACK
    int DisableLogSavefile;             // DISABLE_LOG_SAVEFILE
    int DisableLogSearch;               // DISABLE_LOG_SEARCH
    int DisableLogStage;                // DISABLE_LOG_STAGE
    int DisableLogWx;                   // DISABLE_LOG_WX
    int DisableTotalSystemFailures;     // DISABLE_TOTAL_SYSTEM_FAILURES
    int Disable250;                     // DISABLE250/DISABLE_250
    int DisableSurfaceChecks;           // DISABLE_SURFACE_CHECKS
    int DisableCg;                      // DISABLECG/DISABLE_CG
    int DisableContracts;               // DISABLECONTRACTS/DISABLE_CONTRACTS
    int DisableCrash;                   // DISABLECRASH/DISABLE_CRASH
    int DisableDefault;                 // DISABLEDEFAULT/DISABLE_DEFAULT
    int DisableExcess;                  // DISABLEEXCESS/DISABLE_EXCESS
    int DisableFlap;                    // DISABLEFLAP/DISABLE_FLAP
    int DisableFuelCheat;               // DISABLEFUELCHEAT/DISABLE_FUEL_CHEAT
    int DisableGear;                    // DISABLEGEAR/DISABLE_GEAR
    int DisableIffd;                    // DISABLEIFFD/DISABLE_IFFD
    int DisableLoadCheat;               // DISABLELOADCHEAT/DISABLE_LOAD_CHEAT
    int DisableNoserv;                  // DISABLENOSERV/DISABLE_NOSERV
    int DisableNotifications;           // DISABLENOTIFICATIONS/DISABLE_NOTIFICATIONS
    int DisablePrompt;                  // DISABLEPROMPT/DISABLE_PROMPT
    int DisableProtect;                 // DISABLEPROTECT/DISABLE_PROTECT
    int DisableShutdown;                // DISABLESHUTDOWN/DISABLE_SHUTDOWN
    int DisableSpeed;                   // DISABLESPEED/DISABLE_SPEED
    int DisableStall;                   // DISABLESTALL/DISABLE_STALL
    int DisableStd;                     // DISABLESTD/DISABLE_STD
    int DisableSurface;                 // DISABLESURFACE/DISABLE_SURFACE
    int EnableMsd;                      // ENABLE_MSD
    int EnableCombi;                    // ENABLECOMBI/ENABLE_COMBI
    int EnableOfflineFault;             // ENABLEOFFLINEFAULT/ENABLE_OFFLINE_FAULT
    int EnforceDestRunwayLength;        // ENFORCE_DEST_RUNWAY_LENGTH
    int ExplicitDctInAts;               // EXPLICIT_DCT_IN_ATS
    int Flightgap;                      // FLIGHTGAP
    int FsuipcWx;                       // FSUIPCWX/FSUIPC_WX
    int HoldingFuelInMinutes;           // HOLDING_FUEL_IN_MINUTES
    int HoldingFuelInMinutesHeli;       // HOLDING_FUEL_IN_MINUTES_HELI
    int IgnoreIce;                      // IGNORE_ICE
    int Kneeboard;                      // KNEEBOARD
    int MsdThreshold;                   // MSD_THRESHOLD
    int Nodetailload;                   // NODETAILLOAD
    int Nohazards;                      // NOHAZARDS
    int PayloadVariance;                // PAYLOAD_VARIANCE
    int PeekEnginePrecipIntake;         // PEEK_ENGINE_PRECIP_INTAKE
    int Percentnode;                    // PERCENTNODE
    int Percentzap;                     // PERCENTZAP
    int ProtectionAngle;                // PROTECTION_ANGLE/PROTECTIONANGLE
    int ProtectionHeight;               // PROTECTION_HEIGHT
    int ProtectionZone;                 // PROTECTION_ZONE/PROTECTIONZONE
    int PushbackAngleDiff;              // PUSHBACK_ANGLE_DIFF
    int RangeFactorSansAlternate;       // RANGE_FACTOR_SANS_ALTERNATE
    int RemoteVoices;                   // REMOTE_VOICES
    int ReserveFuelInMinutes;           // RESERVE_FUEL_IN_MINUTES
    int ReserveFuelInMinutesHeli;       // RESERVE_FUEL_IN_MINUTES_HELI
    int RespectClosedAirfields;         // RESPECT_CLOSED_AIRFIELDS
    int RespectCustoms;                 // RESPECT_CUSTOMS
    int RespectPrivateAirfields;        // RESPECT_PRIVATE_AIRFIELDS
    int RunwayDetect;                   // RUNWAY_DETECT, in monitor cycles (half-seconds x 9)
    int Showenvironment;                // SHOWENVIRONMENT
    int SingleEnginePrecipFail;         // SINGLE_ENGINE_PRECIP_FAIL
    int StrictDeiceProcs;               // STRICT_DEICE_PROCS
    int TocPolicy;                      // TOC_POLICY
    int Turbulence;                     // TURBULENCE
    int UseNetworkDocumentsPath;        // USE_NETWORK_DOCUMENTS_PATH
    int WaypointDistance;               // WAYPOINT_DISTANCE
    int WaypointMinsCount;              // WAYPOINT_MINS_COUNT
    int Weatherrange;                   // WEATHERRANGE
    int WindgapMax;                     // WINDGAP_MAX
    int Windgap;                        // WINDGAP
    int BackgroundAir;                  // BACKGROUND_AIR
    int PositiveCrosswind;              // POSITIVE_CROSSWIND
    int PositiveHeadwind;               // POSITIVE_HEADWIND
    unsigned char KeyBelts;             // KEY_BELTS
    unsigned char KeyVexu;              // KEY_VEXU, KEY_QORM
    unsigned char KeySmoking;           // KEY_SMOKING
    unsigned char KeyKeyboard;          // KEY_KEYBOARD
    int CpiMinutes[6];                  // CPI_MINS
    int CpiOdds[6];                     // CPI_ODDS
    int EnableDiscoveryLogging;         // ENABLE_DISCOVERY_LOGGING
    int EnableTimeLogging;              // ENABLE_TIME_LOGGING
    int LasersAreHot;                   // LASERS_ARE_HOT
    int SpecialPax;                     // SPECIAL_PAX
    char Wxsite1[256];                  // WXSITE1
    char Wxget1[256];                   // WXGET1
    char Windsite1[256];                // WINDSITE1
    char Windget1[256];                 // WINDGET1
    char Wxsite2[256];                  // WXSITE2
    char Wxget2[256];                   // WXGET2
    char Windsite2[256];                // WINDSITE2
    char Windget2[256];                 // WINDGET2
    char Wxtafget1[256];                // WXTAFGET1: the TAF request at the WXSITE1 site
    char Wxtextsite[256];               // WXTEXTSITE: host of the shared weather text
    char Wxtextget[256];                // WXTEXTGET: its path
    char UpdateServer[256];             // UPDATE_SERVER: scheme and host of the update downloads
    char UpdateVersionUrl[256];         // UPDATE_VERSION_URL: a text naming the newest release
    int ZDoyAdj;                        // Z_DOY_ADJ
    int ZHourAdj;                       // Z_HOUR_ADJ
    int TakeoffFailureEnhancement;      // TAKEOFF_FAILURE_ENHANCEMENT
    int MaxPayPerLevel;                 // MAX_PAY_PER_LEVEL
    int ManualLoadUsesOrvoFuel;         // MANUAL_LOAD_USES_ORVO_FUEL
    int UseTatForHazardsAloft;          // USE_TAT_FOR_HAZARDS_ALOFT
    double RunwayFactorForSchedule;     // RUNWAY_FACTOR_FOR_SCHEDULE
    int UseInternetWeather;             // USE_INTERNET_WEATHER
    int AllowInsults;                   // ALLOW_INSULTS
    int RequireGlideslopeForIls;        // REQUIRE_GLIDESLOPE_FOR_ILS
    int DisableLogAcVariants;           // DISABLE_LOG_AC_VARIANTS
    int EnableMissionDetails;           // ENABLE_MISSION_DETAILS
    int EnforceInspections;             // ENFORCE_INSPECTIONS
    int EnableDesignatedDeicing;        // ENABLE_DESIGNATED_DEICING
    int QpPerPenaltyPoint;              // QP_PER_PENALTY_POINT
    int QpMinimumToAppeal;              // QP_MINIMUM_TO_APPEAL
    char TruckName[64];                 // TRUCK_NAME
    int OddsToDecline250;               // ODDS_TO_DECLINE_250
    int SimAutosaveCleanup;             // SIM_AUTOSAVE_CLEANUP
    int SimAutosaveFiles;               // SIM_AUTOSAVE_FILES
    int SimAutosaveOnGround;            // SIM_AUTOSAVE_ON_GROUND
    int SimAutosaveSeconds;             // SIM_AUTOSAVE_SECONDS
    int CrewOperatesDoors;              // CREW_OPERATES_DOORS
    int FsuipcAi;                       // FSUIPCAI/FSUIPC_AI
    int IlsTailwind;                    // ILS_TAILWIND
    int DisableFaAmbient;               // DISABLE_FA_AMBIENT
    int DisableFaInflight;              // DISABLE_FA_INFLIGHT
    int DisableFaPostflight;            // DISABLE_FA_POSTFLIGHT
    int DisableFaPreflight;             // DISABLE_FA_PREFLIGHT
    int FailuresAllowedTaxiout;         // FAILURES_ALLOWED_TAXIOUT/TAXIOUT_FAILURES_ALLOWED
    int DefaultCanBeOpen;               // DEFAULT_CAN_BE_OPEN
    int EnableDefaultIgnition;          // ENABLE_DEFAULT_IGNITION
    int EnableEngineFailureInCat;       // ENABLE_ENGINE_FAILURE_IN_CAT
    int EnablePrecipFromClouds;         // ENABLE_PRECIP_FROM_CLOUDS
    int ServiceMaxBankAngle;            // SERVICE_MAX_BANK_ANGLE
    int ServiceMaxTurbulence;           // SERVICE_MAX_TURBULENCE
    int MultiEngineBirdFailure;         // MULTI_ENGINE_BIRD_FAILURE
    int GroundIceDuringTaxi;            // GROUND_ICE_DURING_TAXI
    int HonorOtherGroundServices;       // HONOR_OTHER_GROUND_SERVICES
    int WriteSceneryDataToRelease;      // WRITE_SCENERY_DATA_TO_RELEASE
    int UseLightsToFreezeAi;            // USE_LIGHTS_TO_FREEZE_AI
    int CollisionsNeedInspection;       // COLLISIONS_NEED_INSPECTION
    int LandingMaxBank;                 // LANDING_MAX_BANK
    int LandingMaxPitch;                // LANDING_MAX_PITCH
    int SevereMlwMultiplier;            // SEVERE_MLW_MULTIPLIER
    int ShowIcemanTimes;                // SHOW_ICEMAN_TIMES
    int EnableDeicersOnStand;           // ENABLE_DEICERS_ON_STAND
    int AutoloadPlnFromSim;             // AUTOLOAD_PLN_FROM_SIM
    char PathNavdata[256];              // PATH_NAVDATA/NAVDATA_PATH
    int VoicetextWhenMuted;             // VOICETEXT_WHEN_MUTED
    int VoicetextBrief;                 // VOICETEXT_BRIEF
    int VoicetextSeconds;               // VOICETEXT_SECONDS
    int IbbGroundspeedVariance;         // IBB_GROUNDSPEED_VARIANCE
    int IbbAltitudeVariance;            // IBB_ALTITUDE_VARIANCE
    int IbbMinimumFuel;                 // IBB_MINIMUM_FUEL
    int DontRegisterLvars;              // DONT_REGISTER_LVARS
    int ServiceBaseLimit;               // SERVICE_BASE_LIMIT
    int IlsCrosswind;                   // ILS_CROSSWIND
    int DisableZirFeatures;             // DISABLE_ZIR_FEATURES
    int DisableAssignments;             // DISABLE_ASSIGNMENTS
    int DisableOrvosound;               // DISABLE_ORVOSOUND
    char DispatchUrls[6][128];          // DISPATCH_URL
    int P3d4;                           // P3D4
    int P3d5;                           // P3D5
    int UseMagHeading;                  // USE_MAG_HEADING
    int AcarsAutoStart;                 // ACARS_AUTO_START
    int AcarsAutoStartDelay;            // ACARS_AUTO_START_DELAY
    int EnableMbwhsc;                   // ENABLE_MBWHSC
    int EnableOrvoBrakes;               // ENABLE_ORVO_BRAKES
    int EnableSlewDetection;            // ENABLE_SLEW_DETECTION
    int TimeConstrainSchedules;         // TIME_CONSTRAIN_SCHEDULES
    int SnowtarInfluencesBraking;       // SNOWTAR_INFLUENCES_BRAKING
    int EnableArrivalBonus;             // ENABLE_ARRIVAL_BONUS
    int DisablePaxServiceCount;         // DISABLE_PAX_SERVICE_COUNT
    char PathDispatchTxt[256];          // PATH_DISPATCH_TXT
    char PathDispatchHtm[256];          // PATH_DISPATCH_HTM
    int DispatchInDaytimeColors;        // DISPATCH_IN_DAYTIME_COLORS
    int SimAutosaveWhenIn;              // SIM_AUTOSAVE_WHEN_IN
    int UseZuluTime;                    // USE_ZULU_TIME/USE_ZULU_TIMES
    int EnableNewAirportIds;            // ENABLE_NEW_AIRPORT_IDS
    int HardOilTreated;                 // HARD_OIL-TREATED
    int AutoAirlineLog;                 // AUTO_AIRLINE_LOG
    int EnablePersonalOxygen;           // ENABLE_PERSONAL_OXYGEN
    int AutoscanAircraftOnStart;        // AUTOSCAN_AIRCRAFT_ON_START
    int AllowBypassOfReadyto;           // ALLOW_BYPASS_OF_READYTO
    int CrewTransferState;              // CREW_TRANSFER_STATE
    int FailuresAllowedClimbout;        // FAILURES_ALLOWED_CLIMBOUT
    int FailuresAllowedDescent;         // FAILURES_ALLOWED_DESCENT
    int FailuresAllowedEnroute;         // FAILURES_ALLOWED_ENROUTE
    int FailuresAllowedTaxiin;          // FAILURES_ALLOWED_TAXIIN
    int WaloftCautionLevels[2];         // WALOFT_CAUTION_LEVELS
    int AllowUnprofessionalAudios;      // ALLOW_UNPROFESSIONAL_AUDIOS
    int LandingRateNice;                // LANDING_RATE_NICE
    int DisableGforce;                  // DISABLE_GFORCE
    int DispatchRequiresMinFuel;        // DISPATCH_REQUIRES_MIN_FUEL
    int VelocityToGoOut;                // VELOCITY_TO_GO_OUT
    int AllowBoardingWhileRefueling;    // ALLOW_BOARDING_WHILE_REFUELING
    int PushbackPreventsOut;            // PUSHBACK_PREVENTS_OUT
    int DisplayFuelLoadingAsGallons;    // DISPLAY_FUEL_LOADING_AS_GALLONS
    int DisplayDepartureParkingName;    // DISPLAY_DEPARTURE_PARKING_NAME
    int EnableLsMappingEdits;           // ENABLE_LS_MAPPING_EDITS
    int EnableTdzNiceLanding;           // ENABLE_TDZ_NICE_LANDING

    // Kept and derived by the reader.
    int OptionKeyCount;           // keys accepted this run; not 0 = loaded
    int OptionLoadCount;          // completed loads this run
    unsigned char ZirFeaturesOn;  // 1 at the start of every load
    int AircraftEchoOff;          // aircraft and load-map readers stay quiet
    int AirlineEchoOff;           // airline-file reader stays quiet
    int DispatchUrlLast;          // index of the last stored URL, -1 none
    char WindSignTexts[4][2];     // head +/-, cross +/- signs of the release
    int NiceLandingRates[2];      // fpm band of a nice landing
    int MsdHalfThreshold;         // MSD_THRESHOLD / 2
    double IbbMinimumFuelFraction;  // IBB_MINIMUM_FUEL / 1000
    float GoOutSpeed;             // VELOCITY_TO_GO_OUT in knots
    int GroundIceHoldLimit;       // pounds of ground ice that make a hold

    // Effects of a few keys on state that other subsystems own; they read
    // these until their own records take them over.
    int IlsLevelRequired;         // 2 with REQUIRE_GLIDESLOPE_FOR_ILS, else 0
    int AutosaveGroundMode;       // the autosave logic's copy of SIM_AUTOSAVE_ON_GROUND
    int OpenFlightZuluTimes;      // set by USE_ZULU_TIME=1

    // Writer state.
    int OptionsBackupDone;        // options.bak written this run
    int OptionsOverwriteAllowed;  // options.cfg may be rewritten
    int OptionsFileUnreadable;    // options.cfg is there but could not be read: never written this run
    char OptionsFileError[64];    // the system's reason it could not be read
    int RemoteVoicesKept;         // REMOTE_VOICES before the reduced mode forced it
    int MsfsOptionsForced;        // SetOptionsForMsfs has run
};

extern OptionSet Options;

// Disabled runway detection, as stored in RunwayDetect.
constexpr int RunwayDetectOff = 999999999;

// Puts every field back to its program-start value.
void ResetOptions();
