-- The cheques whose exit was written outside any desk were handed over.

update bancocaixa k
   set k.bcx_entregue = 1
 where k.bcx_tipo = 2
   and exists (select 1
                 from bancocaixa t
                where t.bcx_codtransf = k.bcx_codigo
                  and t.bcx_tipo + 0 = 6
                  and coalesce(t.cai_codigo, -1) <= 0);
