// Company 1's stand-alone invoices for the transit guides the certificate and
// guide dialog prints on the firms' own forms (each typed by hand, printed
// and with its authorised NF-e, so the manager's NF-e page offers
// "Certificados" for it): 4354 KXTBeef (ten lines: the inedible form breaks
// its page), 4355 LRWAlimentos, 4356 Pelundo (edible and inedible products),
// 4357 Tarumbo, 4358 Lusterna (ten lines: a full page), 4359 Zembra, 4364
// ZembraPomarelo (twelve lines) and 4365 Cordeva. The Pelundo and Tarumbo
// plants' SIF numbers, printed where an invoice has no brand, are set.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedGuiasAvulsasDados(db::Connection& c, const std::string& user) {
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET SIF_TARUMBO = '2471', SIF_PELUNDO = '3582'");
  const struct {
    int id;
    const char *codigo, *descricao, *certificado;
    int comestivel;
  } produtos[] = {{88360, "88360", "Traseiro bovino resfriado", "CARNE BOVINA RESFRIADA COM OSSO", 1},
                  {88361, "88361", "Dianteiro bovino resfriado", nullptr, 1},
                  {88362, "88362", "Sebo bovino industrial", "SEBO BOVINO NAO COMESTIVEL", 0}};
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO,"
                  " DESCRICAO_CERTIFICADO, UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ESPECIE_VOLUMES, ATIVO,"
                  " COMESTIVEL) VALUES (:i, :c, :d, :d, :k, 'KG', 'P', 1, 'CAIXAS', 1, :e)",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)},
                   {"k", p.certificado ? db::Value(std::string(p.certificado)) : db::Value()}, {"e", p.comestivel}});
  // Cuts typed without a product: each prints with its own description and unit.
  const char* const cortes[] = {"Acém bovino",    "Alcatra bovina", "Contrafilé bovino", "Costela bovina",
                                "Coxão mole",     "Fraldinha",      "Maminha",           "Músculo bovino",
                                "Patinho bovino", "Picanha bovina", "Cupim bovino"};
  const double emissao = Hoje(c) - 2;
  const struct {
    int numero;
    int linhas;        // the first products, then cuts
    bool inedivel;     // the inedible product among them
  } notas[] = {{4354, 10, false}, {4355, 4, false}, {4356, 3, true}, {4357, 5, false},
               {4358, 10, false}, {4359, 6, false}, {4364, 12, false}, {4365, 4, false}};
  for (const auto& n : notas) {
    const int64_t k = 866000 + n.numero;
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, CODIGO_NATUREZA_OPERACAO,"
                  " DATA_EMISSAO, DATA_SAIDA, ESPECIE_VOLUMES, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT :k, 1, :n, '1', 'NF', 'I', 'M', MIN(CODIGO_CLIENTE), 1, 'C', '5101', :d, :d, 'CAIXAS', :k,"
                  " UPPER(:u), :d FROM TALVO_FIN.CLIENTE",
                  {{"k", k}, {"n", n.numero}, {"d", emissao}, {"u", user}});
    double total = 0, peso = 0;
    int quantidade = 0;
    for (int i = 1; i <= n.linhas; ++i) {
      const int produto = i == 1 ? 88360 : i == 2 ? 88361 : (i == 3 && n.inedivel) ? 88362 : 0;
      const std::string descricao = produto ? std::string(produtos[produto - 88360].descricao) : cortes[(i - 3) % 11];
      const int caixas = 4 + i;
      const double kg = 22.5 * caixas + i, preco = produto == 88362 ? 3.1 : 19.9 + i;
      const double valor = std::round(kg * preco * 100) / 100;
      total += valor, peso += kg, quantidade += caixas;
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IPI_VALOR)"
                    " VALUES (:i, :k, :c, :d, 'KG', :q, :p, :v, :t, '5101', '000', 12, 0, 0)",
                    {{"i", k * 100 + i}, {"k", k},
                     {"c", produto ? db::Value(std::to_string(produto)) : db::Value()}, {"d", descricao},
                     {"q", caixas}, {"p", kg}, {"v", preco}, {"t", valor}});
    }
    total = std::round(total * 100) / 100;
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = :t, VALOR_TOTAL = :t, PESO_LIQUIDO = :p,"
                  " PESO_BRUTO = :p, QUANTIDADE_VOLUMES = :q WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"t", total}, {"p", peso}, {"q", quantidade}, {"k", k}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA,"
                  " SEQUENCIAL_NOTA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO,"
                  " DATA_EMISSAO, VALOR_TOTAL, TIPO_DOCUMENTO, ORIGEM, NOME_DEST, ID_ENTIDADE_DEST, PROTOCOLO,"
                  " DATA_AUTORIZACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT :k, 1, :k, :k, :n, '1', '55', 'A', 1, :d, :t, 1, 'A', CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE,"
                  " :protocolo, :d + 0.4, UPPER(:u), :d FROM TALVO_MAT.NOTA_SAIDA NS"
                  " JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", k}, {"n", n.numero}, {"d", emissao}, {"t", total},
                   {"protocolo", "150260000" + std::to_string(k)}, {"u", user}});
  }
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA BETWEEN 870354 AND 870365");
}

}  // namespace database::demo
