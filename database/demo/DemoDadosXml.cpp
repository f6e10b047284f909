// Company 1's supplier of the XML intake "Dados XML": Serra Verde Embalagens e Transportes Ltda
// (supplier 13320) was paid two advances (AD-13320-1 of 600,00 and AD-13320-2 of 400,00), both
// settled and not yet used by any invoice. Its processed documents are the files of
// database/demo/dadosxml: the NF-e 4.00 6320 and the NF-e 3.10 6321 (nfe/, named by their key),
// which scripts/demo hands to the document-manager service's fake, and the CT-e 3.00 6322 (cte/),
// the file to choose for a CT-e import. Company 1's service parameters are DemoNotasDestinadas'.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedDadosXml(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE)"
            " VALUES (13320, 'Serra Verde Embalagens e Transportes Ltda', '13320456000180', 'Campo Grande', 'MS', 1,"
            " 13320)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CIDADE,"
            " UF, SITUACAO) VALUES (13320, 13320, 'J', '13320456000180', 'Serra Verde Embalagens e Transportes Ltda',"
            " 'Campo Grande', 'MS', 'A')");
  const struct {
    int seq;
    const char* numero;
    double valor;
    int pagoHa;
  } adiantamentos[] = {{133201, "AD-13320-1", 600, 12}, {133202, "AD-13320-2", 400, 4}};
  for (const auto& a : adiantamentos) {
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                  " NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, VALOR, DATA_EMISSAO,"
                  " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_BAIXA,"
                  " VALOR_PAGO) VALUES (:s, 1, 1, :n, 13320, 'A', 1, :v, :emissao, :venc, :venc, 'A', UPPER(:u),"
                  " :baixa, :v)",
                  {{"s", a.seq}, {"n", a.numero}, {"v", a.valor}, data("emissao", hoje - a.pagoHa - 2),
                   data("venc", hoje - a.pagoHa), {"u", user}, data("baixa", hoje - a.pagoHa)});
    c.ExecuteWith("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
                  " VALOR_ADIANTAMENTO, DATA_CRIACAO) VALUES (:s, :s, :v, :d)",
                  {{"s", a.seq}, {"v", a.valor}, data("d", hoje - a.pagoHa - 2)});
  }
}

}  // namespace database::demo
