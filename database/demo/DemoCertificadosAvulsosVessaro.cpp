// Company 1's stand-alone invoices 4320 to 4329, typed by hand and printed
// yesterday, each with its authorised NF-e (origin "A"): one for each form of
// the Vessaro family that the certificate and guide dialog prints (the
// manager's NF-e page, "Certificados"). Their lines make each form show its
// page flow:
//   4320 Vessaro certificate, 20 edible lines (two pages)
//   4321 Talpeda certificate, 13 edible lines (two pages)
//   4322 Morvilo certificate, 4 inedible lines
//   4323 VessaroQuarne certificate, 4 inedible lines (the edible form all the same)
//   4324 Ternilo certificate, 4 edible lines (the form four columns on)
//   4325 Vessaro guide, 18 inedible lines (two pages of 17)
//   4326 Talpeda guide, 4 edible lines
//   4327 VessaroQuarne guide, 19 inedible lines (two pages)
//   4328 Fenzola guide, 4 edible lines
//   4329 Quarne guide, 13 edible lines (two pages of 12)
// The configured form is the one row of TALVO.CONFIG_TALVO (imprime_certificado_inspecao,
// imprime_guia_transito); the demo leaves it as it stands.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedCertificadosAvulsosVessaro(db::Connection& c, const std::string& user) {
  c.Execute(
      "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
      " TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL, ESPECIE_VOLUMES) VALUES"
      " (88391, '88391', 'Corte bovino resfriado', 'KG', 'P', 1, 1, 1, 'CAIXAS'),"
      " (88392, '88392', 'Sebo bovino industrial', 'KG', 'P', 1, 1, 0, 'SACOS')");
  const double emissao = Hoje(c) - 1;
  const struct {
    int numero, linhas;
    bool comestivel;
  } notas[] = {{4320, 20, true}, {4321, 13, true}, {4322, 4, false},  {4323, 4, false}, {4324, 4, true},
               {4325, 18, false}, {4326, 4, true}, {4327, 19, false}, {4328, 4, true},  {4329, 13, true}};
  for (const auto& n : notas) {
    const int64_t chave = 866000 + n.numero;  // 870320 …
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, CODIGO_NATUREZA_OPERACAO,"
                  " DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES,"
                  " ESPECIE_VOLUMES, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT :k, 1, :n, '1', 'NF', 'I', 'M', MIN(CODIGO_CLIENTE), 1, 'C', '5101', :d, :d, :v, :v,"
                  " :p, :p, :q, 'CAIXAS', :k, UPPER(:u), :d FROM TALVO_FIN.CLIENTE",
                  {{"k", chave},
                   {"n", n.numero},
                   {"d", emissao},
                   {"v", 250.0 * n.linhas},
                   {"p", 25.0 * n.linhas},
                   {"q", 2 * n.linhas},
                   {"u", user}});
    for (int i = 1; i <= n.linhas; ++i) {
      char descricao[64];
      std::snprintf(descricao, sizeof descricao, "%s lote %02d",
                    n.comestivel ? "Corte bovino resfriado" : "Sebo bovino industrial", i);
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IPI_VALOR)"
                    " VALUES (:i, :k, :c, :d, 'KG', 2, 25, 10, 250, '5101', '000', 12, 0, 0)",
                    {{"i", chave * 100 + i},
                     {"k", chave},
                     {"c", std::string(n.comestivel ? "88391" : "88392")},
                     {"d", std::string(descricao)}});
    }
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA,"
                  " SEQUENCIAL_NOTA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO,"
                  " DATA_EMISSAO, VALOR_TOTAL, TIPO_DOCUMENTO, ORIGEM, NOME_DEST, ID_ENTIDADE_DEST, PROTOCOLO,"
                  " DATA_AUTORIZACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT :k, 1, :k, :k, :n, '1', '55', 'A', 1, :d, NS.VALOR_TOTAL, 1, 'A', CL.RAZAO_SOCIAL,"
                  " CL.CODIGO_CLIENTE, :protocolo, :d + 0.4, UPPER(:u), :d FROM TALVO_MAT.NOTA_SAIDA NS"
                  " JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", chave},
                   {"n", n.numero},
                   {"d", emissao},
                   {"protocolo", "150260000" + std::to_string(chave)},
                   {"u", user}});
  }
  // Their NF-e as the authority accepts them, as the other seeds' notes.
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA BETWEEN 870320 AND 870329");
}

}  // namespace database::demo
