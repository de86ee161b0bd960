-- Settlements of bank returns imported before they kept the bank's
-- difference were written for what the title owed, while the desk got what
-- the bank paid: the reports that sum settlements disagreed with the desks.
-- Each such settlement now pays its credit, as the import writes them: what
-- was paid above what it owed is interest, what was paid below it a
-- discount, and the title stays settled. Only a return's settlement of one
-- title with one credit of that return, no interest, fine or discount of its
-- own and a credit that differs is touched. bxa_valor is set last so that
-- the other two read the value written then.

update baixa b
   set b.bxa_juros = maxvalue((select m.bcx_valor from bancocaixa m where m.bxa_codigo = b.bxa_codigo)
                              - b.bxa_valor, 0),
       b.bxa_desconto = maxvalue(b.bxa_valor
                                 - (select m.bcx_valor from bancocaixa m where m.bxa_codigo = b.bxa_codigo), 0),
       b.bxa_valor = maxvalue(b.bxa_valor, (select m.bcx_valor from bancocaixa m where m.bxa_codigo = b.bxa_codigo))
 where b.ret_codigo is not null
   and coalesce(b.bxa_juros, 0) = 0
   and coalesce(b.bxa_multa, 0) = 0
   and coalesce(b.bxa_desconto, 0) = 0
   and (select count(*) from baixa x where x.bxa_codigo = b.bxa_codigo) = 1
   and (select count(*) from bancocaixa m where m.bxa_codigo = b.bxa_codigo) = 1
   and exists (select 1 from bancocaixa m
                where m.bxa_codigo = b.bxa_codigo
                  and m.ret_codigo = b.ret_codigo
                  and m.bcx_natureza = 'C'
                  and m.bcx_valor > 0
                  and m.bcx_valor <> b.bxa_valor);
