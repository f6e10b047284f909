#pragma once
// The titles to pay of the list's benchmark, also read by the test that holds
// the list's values against the title routines: every tenth title in dollars,
// every fifth settled with a payment row, every seventh approved and waiting
// for the bank, with charges after the due date and due dates on every weekday.
#include <string>

#include "platform/db/Connection.h"

namespace titulos_pagar_bench {

// The company, currencies, species, suppliers and `titulos` titles, on a
// session whose user has just logged in; `hoje` is the day the dollar's rate is for.
inline void InsereTitulos(db::Connection& c, double hoje, int titulos) {
  c.Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES ('1', '2')");
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorifico', 1)");
  c.Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
  c.Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
  c.Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
  c.ExecuteWith("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 5.1)", {{"d", hoje}});
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')");
  c.Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 1, USER FROM DUAL");
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, USER, 1)");
  c.StartTransaction();
  for (int i = 1; i <= 200; ++i)
    c.ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (:i, 'Fornecedor ' || :i, 'A')",
                  {{"i", i}});
  for (int i = 1; i <= titulos; ++i) {
    const bool liquidado = i % 5 == 0;
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
        " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,"
        " DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, DATA_BAIXA, VALOR_PAGO, USUARIO_CRIACAO)"
        " VALUES (:i, 1, 1, 'NF' || :i, MOD(:i, 200) + 1, 1, 'D', :moeda, :h - MOD(:i, 90), :h + MOD(:i, 60) - 20,"
        " :h + MOD(:i, 60) - 20, 1000 + :i * 0.37, 20, 1, :baixa, :pago, USER)",
        {{"i", i}, {"h", hoje}, {"moeda", i % 10 == 0 ? 2 : 1}, {"baixa", liquidado ? db::Value(hoje - 1) : db::Value()},
         {"pago", liquidado ? db::Value(1000 + i * 0.37) : db::Value(0.0)}});
    if (liquidado)
      c.ExecuteWith("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
                    " VALOR_LIQUIDO) VALUES (:i, :i, :d, :v, :v)",
                    {{"i", i}, {"d", hoje - 1}, {"v", 1000 + i * 0.37}});
    if (i % 7 == 0) {
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO,"
                    " USUARIO, DATA) VALUES (:i, :i, 'A', 'CHEFE', :d)",
                    {{"i", i}, {"d", hoje - 2}});
      c.ExecuteWith("INSERT INTO TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR)"
                    " VALUES (:i, :i)",
                    {{"i", i}});
    }
  }
  c.Commit();
  // The server plans with the statistics its autovacuum keeps of a working base.
  if (c.Server()) c.Execute("ANALYZE");
}

}  // namespace titulos_pagar_bench
