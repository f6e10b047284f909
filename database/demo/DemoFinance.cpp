// The demo company's finance rows.
#include "database/demo/DemoParts.h"
#include "platform/db/DelphiDate.h"

namespace database::demo {

// Banks, slip homologation, invoices with their NF-e and titles to receive,
// and a released due date of a title to pay.
void SeedFinance(db::Connection& c, const std::string& user) {
  c.Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA, "
            "DIAS_MINIMO_VENCIMENTO) VALUES (1, '-', '00', 28)");
  c.Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (1, 'Banco do Brasil S.A.', 1)");
  c.Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (237, 'Banco Bradesco S.A.', 2)");
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, "
            "NUMERO_CONTA, DIGITO, NOME) VALUES (1, 1, 1, '45871', '2', 'Cobrança BB')");
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, "
            "NUMERO_CONTA, DIGITO, NOME) VALUES (2, 237, 1, '102938', '7', 'Movimento Bradesco')");
  // Collection species 1 (simple collection) prints slips on the Banco do Brasil account only.
  c.Execute("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
            "VERSAO_PATCH, HOMOLOGADO) VALUES (1, 1, '1.0', 1)");

  // Invoice 1520 was authorised; invoice 1521 still waits for the tax authority.
  struct Invoice { int seq; int numero; int cliente; const char* situacao; double valor; };
  const Invoice invoices[] = {{1, 1520, 1, "A", 18450.00}, {2, 1521, 2, "E", 9320.50}};
  const double emissao = db::EncodeDate(2026, 12, 14);
  for (const auto& n : invoices) {
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
                  "VALUES (:s, 1, :s, :n, '1', '55', :situacao, 1)",
                  {{"s", n.seq}, {"n", n.numero}, {"situacao", n.situacao}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                  "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, ID_NOTA_FISCAL) "
                  "VALUES (:s, 1, :n, '1', :emissao, :cliente, 1, :valor, :s)",
                  {{"s", n.seq}, {"n", n.numero}, {"emissao", emissao}, {"cliente", n.cliente}, {"valor", n.valor}});
    // Two instalments each, numbered by the receivables package (1520-01, 1520-02).
    for (int parcela = 1; parcela <= 2; ++parcela) {
      c.ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
          "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, "
          "DATA_VENCIMENTO_ORIGINAL, VALOR) "
          "VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, "
          "TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER(1, :n, :parcela, NULL, NULL), :cliente, :s, 1, 1, "
          ":emissao, :emissao + 28 * :parcela, :emissao + 28 * :parcela, ROUND(:valor / 2, 2))",
          {{"n", std::to_string(n.numero)},
           {"parcela", parcela},
           {"cliente", n.cliente},
           {"s", n.seq},
           {"emissao", emissao},
           {"valor", n.valor}});
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                    "SEQUENCIAL_NOTA_SAIDA) VALUES (TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :s)",
                    {{"s", n.seq}});
    }
  }

  // The supplier's title NF-8841 may fall due before the 28-day minimum for the demo user.
  c.ExecuteWith("INSERT INTO TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, "
                "CODIGO_FORNECEDOR, NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO, USUARIO_LIBERACAO, "
                "DATA_LIBERACAO) VALUES (TALVO_FIN.SQ_LIBERACAO_VENCIMENTO.NEXTVAL, 1, 501, 'NF-8841', UPPER(:u), "
                ":vencimento, UPPER(:u), :emissao)",
                {{"u", user}, {"vencimento", db::EncodeDate(2026, 12, 28)}, {"emissao", emissao}});
}

}  // namespace database::demo
