; Contracts offered at Portland International.
; A short delivery: 800 lb of aircraft parts from Portland to Seattle-Tacoma.
MISSION=201,OFFERED=KPDX,PRIORITY=100,TIMES=5,VOLMIN=0,VOLMAX=4,NAME=CASCADE PARTS RUN,SCORE=10
TEXT=Load 800 lb of aircraft parts at Portland and deliver them to Seattle-Tacoma.
TARGET=SEATAC,LAT=47.449,LONG=-122.309,METERS=10000,MINAGL=0,MAXAGL=0,ACTION=U
STAGE=1,START=$KPDX,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=800,TIME=0,SPECIAL=0
