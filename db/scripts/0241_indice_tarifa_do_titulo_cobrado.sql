-- The charges of a title, looked up by its reversal and by each import.

create index ix_recpag_titulocobrado on recpag (rpg_codtitulocobrado, rpg_pcltitulocobrado);
