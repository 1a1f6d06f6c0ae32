{ Writes format_golden.txt: number and date-time pattern results of Free Pascal's SysUtils
  (Debian package fp-compiler), an independent implementation of the same pattern language.
  Not run by CI; rebuild by hand with:  fpc -Mobjfpc gen_format_golden.pas -o/tmp/gen && ./gen_format_golden
  Each line: kind TAB locale TAB pattern TAB value TAB result; TAB, CR and LF never occur. }
program gen_format_golden;
{$H+}

uses SysUtils, DateUtils;

var
  Output: Text;
  Locales: array[0..1] of string = ('en_US', 'de_DE');
  Patterns: array[0..27] of string = (
    '0000', '0', '0.00', '#,##0.00', '#,##0', '#.##', '0.###', '00.0#',
    '#,##0.00;(#,##0.00)', '#,##0.00;(#,##0.00);''Zero''', '0.00;-0.00;"nil"',
    '''Total: ''0.0', '"EUR "#,##0.00', '0.00E+00', '0.###E-0', '##0.0E+0', '#', '0.0e-00',
    '#,##0.###', '0,000', '#,', '000-000', '0.00 "pcs"', ';(0)', '0;;"zero"', '#.#;-#.#;',
    '0.0##%', '0.00"."0');
  Values: array[0..18] of Double = (
    0, 1, -1, 7, 1234.5678, -1234.5678, 0.5, 1.5, 2.5, -0.5, 0.005, 1234567.891, 1e-5,
    123456789012.0, 0.125, 99.995, -0.04, 12345678901234567.0, 1e19);
  DatePatterns: array[0..16] of string = (
    'dd/mm/yyyy', 'd/m/yy', 'yyyy-mm-dd hh:nn:ss', 'dddd, d mmmm yyyy', 'ddd dd mmm', 'ddddd',
    'dddddd', 'c', 'h:n:s.zzz', 'hh:nn am/pm', 'h a/p', 'hh:nn ampm', '''Day'' d', 'yyyy"y"',
    't', 'tt', 'mmmm m mm hh:mm');
  Dates: array[0..3] of TDateTime;
  fs: TFormatSettings;
  l, p, v: Integer;

procedure Setup(const aName: string);
const
  EnShortM: array[1..12] of string = ('Jan','Feb','Mar','Apr','May','Jun','Jul','Aug','Sep','Oct','Nov','Dec');
  EnLongM: array[1..12] of string = ('January','February','March','April','May','June','July','August','September','October','November','December');
  EnShortD: array[1..7] of string = ('Sun','Mon','Tue','Wed','Thu','Fri','Sat');
  EnLongD: array[1..7] of string = ('Sunday','Monday','Tuesday','Wednesday','Thursday','Friday','Saturday');
  DeShortM: array[1..12] of string = ('Jan.','Feb.','März','Apr.','Mai','Juni','Juli','Aug.','Sept.','Okt.','Nov.','Dez.');
  DeLongM: array[1..12] of string = ('Januar','Februar','März','April','Mai','Juni','Juli','August','September','Oktober','November','Dezember');
  DeShortD: array[1..7] of string = ('So.','Mo.','Di.','Mi.','Do.','Fr.','Sa.');
  DeLongD: array[1..7] of string = ('Sonntag','Montag','Dienstag','Mittwoch','Donnerstag','Freitag','Samstag');
var i: Integer;
begin
  fs := DefaultFormatSettings;
  if aName = 'en_US' then begin
    fs.DecimalSeparator := '.'; fs.ThousandSeparator := ',';
    fs.DateSeparator := '/'; fs.TimeSeparator := ':';
    fs.ShortDateFormat := 'm/d/yy'; fs.LongDateFormat := 'dddd, mmmm d, yyyy';
    fs.ShortTimeFormat := 'h:nn ampm'; fs.LongTimeFormat := 'h:nn:ss ampm';
    fs.TimeAMString := 'AM'; fs.TimePMString := 'PM';
    for i := 1 to 12 do begin fs.ShortMonthNames[i] := EnShortM[i]; fs.LongMonthNames[i] := EnLongM[i]; end;
    for i := 1 to 7 do begin fs.ShortDayNames[i] := EnShortD[i]; fs.LongDayNames[i] := EnLongD[i]; end;
  end else begin
    fs.DecimalSeparator := ','; fs.ThousandSeparator := '.';
    fs.DateSeparator := '.'; fs.TimeSeparator := ':';
    fs.ShortDateFormat := 'dd.mm.yy'; fs.LongDateFormat := 'dddd, d. mmmm yyyy';
    fs.ShortTimeFormat := 'hh:nn'; fs.LongTimeFormat := 'hh:nn:ss';
    fs.TimeAMString := 'AM'; fs.TimePMString := 'PM';
    for i := 1 to 12 do begin fs.ShortMonthNames[i] := DeShortM[i]; fs.LongMonthNames[i] := DeLongM[i]; end;
    for i := 1 to 7 do begin fs.ShortDayNames[i] := DeShortD[i]; fs.LongDayNames[i] := DeLongD[i]; end;
  end;
end;

begin
  Dates[0] := EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
  Dates[1] := EncodeDateTime(2023, 12, 31, 0, 0, 0, 0);
  Dates[2] := EncodeDateTime(2024, 1, 1, 9, 5, 0, 0);
  Dates[3] := EncodeDateTime(1999, 7, 4, 0, 30, 59, 999);
  Assign(Output, 'format_golden.txt');
  Rewrite(Output);
  for l := 0 to High(Locales) do begin
    Setup(Locales[l]);
    for p := 0 to High(Patterns) do
      for v := 0 to High(Values) do
        WriteLn(Output, 'num'#9, Locales[l], #9, Patterns[p], #9, FloatToStrF(Values[v], ffGeneral, 17, 0, DefaultFormatSettings), #9,
                FormatFloat(Patterns[p], Values[v], fs));
    for v := 0 to High(Values) do
      WriteLn(Output, 'gen'#9, Locales[l], #9#9, FloatToStrF(Values[v], ffGeneral, 17, 0, DefaultFormatSettings), #9, FloatToStr(Values[v], fs));
    for p := 0 to High(DatePatterns) do
      for v := 0 to High(Dates) do
        WriteLn(Output, 'date'#9, Locales[l], #9, DatePatterns[p], #9, FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', Dates[v], DefaultFormatSettings), #9,
                FormatDateTime(DatePatterns[p], Dates[v], fs));
  end;
  Close(Output);
end.
