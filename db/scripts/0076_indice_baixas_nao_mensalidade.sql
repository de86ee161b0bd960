-- The titles that are not members' monthly fees, by the day they were last
-- settled; a monthly fee (also one a renegotiation absorbed, rpg_tipo 3) has
-- no key here. The collection dashboard sums every settlement of a period by
-- desk and day and takes off those of these few titles, instead of reading
-- the title of every settlement; its statement writes the same expression.
create index ix_recpag_baixanaomensalidade on recpag
  computed by (iif(rpg_natureza = 1 and rpg_tipo in (1, 3), null, rpg_dtbaixa));
