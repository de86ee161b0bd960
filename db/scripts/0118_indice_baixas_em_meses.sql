-- The titles settled in more than one month (their first settlement before
-- the month of their last one), by the day they were last settled; a title
-- settled in a single month, or never, has no key here. The collection
-- dashboard's monthly payments read these few titles with their settlements
-- instead of the title of every settlement of the year; its statement writes
-- the same expression. (A script of its own: the table takes no index in the
-- transaction that filled rpg_dtprimeirabaixa.)
create index ix_recpag_baixaemmeses on recpag
  computed by (iif(rpg_dtprimeirabaixa <= rpg_dtbaixa - extract(day from rpg_dtbaixa), rpg_dtbaixa, null));
