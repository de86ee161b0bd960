-- The bank's collection charge a return's import books (a payable born
-- settled) names the title whose collection it is: reversing that title's
-- receipt at the desk takes the charge with it, and an import books no second
-- charge on a title whose charge still stands. Charges booked before carry
-- no link, and none is made for them: nothing stored names their title
-- (their document is the slip number as the bank's file wrote it, a text,
-- and their return's number repeats from one slip account to the next).

alter table recpag add rpg_codtitulocobrado integer;
alter table recpag add rpg_pcltitulocobrado integer;
