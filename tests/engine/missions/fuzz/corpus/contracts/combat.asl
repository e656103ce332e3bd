; Contracts offered at Seattle-Tacoma.
; The combat demo's mission: parts to Portland past air defences south of
; the field; it needs the combat program.
MISSION=101,OFFERED=KSEA,PRIORITY=100,TIMES=5,VOLMIN=0,VOLMAX=4,NAME=RUN THE GAUNTLET,SCORE=10
TEXT=Load 800 lb of aircraft parts at Seattle-Tacoma and deliver them to Portland. Hostile guns are reported under the climb-out.
TARGET=PORTLAND,LAT=45.589,LONG=-122.597,METERS=10000,MINAGL=0,MAXAGL=0,ACTION=U
STAGE=1,START=$KSEA,DEST=$KPDX,END=$KPDX,TYPE=1,PAX=0,CARGO=800,TIME=0,SPECIAL=0
REQUIREMENT=KORIV
