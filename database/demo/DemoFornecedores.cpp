// The registry's suppliers and ranchers as their role forms show them: one of each payment form
// (deposit, bank slip, PIX), a raw-material supplier with its sanitary inspection, supplier
// types and purchase-order layouts, receiving models, a purchase-block history and notes; the
// ranchers' Funrural, signature cards, documents and a suspension process; the families, groups
// and materials the suppliers supply.
#include "database/demo/DemoParts.h"
#include <tuple>

#include "platform/db/Connection.h"

namespace database::demo {

// Inserts the supplier types and layouts first, then the suppliers' payment, accounting and supply
// data that refer to them. The blanket update reaches only rows whose FORMA_LANCAMENTO is still
// null, so it has to run before the updates by ID_ENTIDADE. Run after them, it would skip 11 and
// 12, which by then hold 'D' and 'P', and leave them without the other defaults. It would also
// overwrite the FORMA_ENVIO_COTACAO of 13 and the TIPO_FORNECEDOR of 36. The inserts that select
// from FORNECEDOR add no row, and raise no error, when the entity is absent.
void SeedFornecedores(db::Connection& c, const std::string& user) {
  // The ids are written out because the updates below refer to them: 11 and 12 take type 1, 36
  // takes type 2 and 13 takes type 3. The strings are spliced in as ready SQL values, so an
  // apostrophe inside a description would have to be doubled.
  for (const char* t : {"1, 1, 'Embalagens e insumos'", "2, 2, 'Matéria-prima'", "3, 3, 'Serviços e manutenção'"})
    c.Execute(std::string("INSERT INTO TALVO_MAT.TIPO_FORNECEDOR (ID_TIPO_FORNECEDOR, CODIGO_TIPO_FORNECEDOR, DESCRICAO)"
                          " VALUES (") + t + ")");
  // Supplier 11 is given layout 1 below; layout 2 is assigned to no supplier here and only widens
  // the choice.
  for (const char* l : {"1, 'Ordem de compra padrão'", "2, 'Ordem de compra com entrega programada'"})
    c.Execute(std::string("INSERT INTO TALVO_MAT.LAYOUT_ORDEM_COMPRA (ID_LAYOUT_ORDEM_COMPRA, DESCRICAO) VALUES (") + l + ")");
  // Supplier 11 refers to this row by its fixed id 901. EXPEDICAO 0 with RECEPCAO 1 makes it a
  // layout for receiving and not for shipping.
  c.Execute("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, ATIVO,"
            " FORMATO) VALUES (901, 'Recepção de embalagens (arquivo do fornecedor)', 0, 1, 1, 'P')");
  // The last two values are LEITURAS and ATIVO. Layout 1 takes two readings, is active and goes to
  // supplier 36; layout 2 takes one reading and is inactive, so the data holds a retired label as
  // well.
  for (const char* e : {"1, 'Etiqueta GS1-128 do fornecedor', 2, 1", "2, 'Etiqueta antiga de caixa', 1, 0"})
    c.Execute(std::string("INSERT INTO TALVO_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS, DESCRICAO,"
                          " LEITURAS, ATIVO) VALUES (") + e + ")");
  // Every supplier pays by bank slip unless told otherwise, as a new one starts.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_LANCAMENTO = 'B', SITUACAO = 'A', TIPO_FORNECEDOR = 'M', TIPO_CONTA = 1,"
            " FORMA_ENVIO_COTACAO = 'W', FORMA_CALCULO_DIFAL = 'U', BALANCO_ATUAL = 'B', BALANCO_ULTIMO = 'B',"
            " BALANCO_PENULTIMO = 'B', PRECO_JUSTO = 0, QUALIDADE = 0, PONTUALIDADE = 0, ATENDIMENTO = 0,"
            " INDICE_DESEMPENHO = 0, NATUREZA_ESTABELECIMENTO = '0' WHERE FORMA_LANCAMENTO IS NULL");
  // Embalaplast (11): paid by deposit into its Banco do Brasil account, packaging received from its file.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_LANCAMENTO = 'D', CODIGO_BANCO = 1, CODIGO_AGENCIA = '3064',"
            " DIGITO_AGENCIA = '7', CONTA_CORRENTE_FORNECEDOR = '88123', DIGITO_CONTA_CORRENTE = '4', ID_TIPO_FORNECEDOR = 1,"
            " ID_LAYOUT_ORDEM_COMPRA = 1, NOME_VENDEDOR = 'MARCOS PEREIRA', FORMA_RECEPCAO_PROD_MAT = '0',"
            " ID_LAYOUT_ARQUIVO_EXP_REC = 901, PRECO_JUSTO = 8, QUALIDADE = 9, PONTUALIDADE = 7, ATENDIMENTO = 9,"
            " INDICE_DESEMPENHO = 33, NATUREZA_ESTABELECIMENTO = '2' WHERE ID_ENTIDADE = 11");
  // Repeats the bank, branch and account that the update above put on the supplier row, so a
  // change to one must be made in the other. The holder's name and tax number are read from the
  // supplier itself, in line with BENEFICIARIO_TERCEIRO 0. In that same update INDICE_DESEMPENHO
  // is the sum of the four scores: 8 + 9 + 7 + 9 = 33.
  c.Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA,"
            " DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_CONTA, ATIVA, NOME, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO,"
            " BENEFICIARIO_TERCEIRO) SELECT TALVO_FIN.SQ_CONTA_CORRENTE_ENTIDADE.NEXTVAL, 11, 1, '3064', '7', '88123', '4', 1,"
            " 1, RAZAO_SOCIAL, CGC, 'J', 0 FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 11");
  // Sal Pantaneiro (12): paid by PIX to its CNPJ key.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_LANCAMENTO = 'P', TIPO_CHAVE = '03', CHAVE_PIX = '12095028000139',"
            " ID_TIPO_FORNECEDOR = 1 WHERE ID_ENTIDADE = 12");
  // Frigotécnica (13): bank slip, maintenance services, its purchases blocked and unblocked once.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET ID_TIPO_FORNECEDOR = 3, FORMA_ENVIO_COTACAO = 'M' WHERE ID_ENTIDADE = 13");
  // The history is keyed by CODIGO_FORNECEDOR, while the update above finds its row by
  // ID_ENTIDADE; both 13s have to mean the same supplier. Dates count back from the day the seed
  // runs, so the history keeps its age whenever the demo is built.
  c.ExecuteWith("INSERT INTO TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, CODIGO_FORNECEDOR,"
                " DATA, MOTIVO, TIPO, USUARIO) VALUES (TALVO_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, 13,"
                " TRUNC(SYSDATE) - 60, 'Compressor entregue com defeito', 'B', UPPER(:u))",
                {{"u", user}});
  // Closes the block opened above: 'B' 60 days ago and 'D' 45 days ago leave the supplier blocked
  // for 15 days and free today. The later date must stay on the 'D' row, or the latest entry would
  // be a block.
  c.ExecuteWith("INSERT INTO TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, CODIGO_FORNECEDOR,"
                " DATA, MOTIVO, TIPO, USUARIO) VALUES (TALVO_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, 13,"
                " TRUNC(SYSDATE) - 45, 'Peça trocada na garantia', 'D', UPPER(:u))",
                {{"u", user}});
  // Bom Tempero (36): a raw-material supplier under federal inspection, received by its own labels.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET TIPO_FORNECEDOR = 'P', SIF = '2941', ORGAO_SANITARIO = 'SIF',"
            " ID_TIPO_FORNECEDOR = 2, FORMA_RECEPCAO_PROD_MAT = '1', ID_LAYOUT_ETIQUETA_TERCEIROS = 1 WHERE ID_ENTIDADE = 36");
  // A note that has been read: written 20 days ago and opened by GERENTE a day later. The reader
  // is a fixed name, whereas the writer is the user passed in, stored in upper case.
  c.ExecuteWith("INSERT INTO TALVO_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO,"
                " DATA_CRIACAO, USUARIO_LEITURA, DATA_LEITURA, HISTORICO) VALUES (TALVO_MAT.SQ_OCORRENCIA_FORNECEDOR.NEXTVAL,"
                " 36, UPPER(:u), TRUNC(SYSDATE) - 20, 'GERENTE', TRUNC(SYSDATE) - 19,"
                " 'Lote de condimentos entregue sem laudo; laudo enviado no dia seguinte.')",
                {{"u", user}});
  // The counterpart of the note above: it names no USUARIO_LEITURA and no DATA_LEITURA, so it
  // stands as unread.
  c.ExecuteWith("INSERT INTO TALVO_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO,"
                " DATA_CRIACAO, HISTORICO) VALUES (TALVO_MAT.SQ_OCORRENCIA_FORNECEDOR.NEXTVAL, 36, UPPER(:u),"
                " TRUNC(SYSDATE) - 3, 'Pedido de tabela de preços nova para o próximo trimestre.')",
                {{"u", user}});

  // Supplier accounts of company 1, released for suppliers, and the automatic analytic accounts under
  // the liabilities: Embalaplast (11) has a general account and one for its purchases of supplies,
  // Sal Pantaneiro (12) an account per company; Papelão Pantanal (37) none yet ("Confirma").
  for (const char* a : {"9301, '2.1.1.01', 'FORNECEDORES NACIONAIS', 1, NULL",
                        "9302, '2.1.1.01.0001', 'EMBALAGENS PLÁSTICAS CENTRO-OESTE LTDA', 1, 9301",
                        "9303, '2.1.1.01.0002', 'FORNECEDORES DIVERSOS', 1, 9301",
                        "9304, '2.1.1.01.0003', 'FORNECEDOR ENCERRADO', 0, 9301"})
    c.Execute(std::string("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA,"
                          " CODIGO_CONTA_PAI, CODIGO_EMPRESA, TIPO_CLASSIFICACAO) VALUES (") + a + ", 1, 'P')");
  // The insert above leaves CLASSIFICACAO out, and it is filled here with the account number
  // itself, so 9302 gets '2.1.1.01.0001'. An account added outside 9301 to 9304 would miss this
  // step unless the range is widened.
  c.Execute("UPDATE TALVO_FIS.CONTA_CONTABIL SET CLASSIFICACAO = CONTA WHERE CODIGO_CONTA_CONTABIL BETWEEN 9301 AND 9304");
  // The parent 9301 is left out, since it only groups the others. The closed account 9304 is
  // released on purpose of its ATIVA 0: it gives the supplier accounts one inactive entry.
  for (int conta : {9302, 9303, 9304})
    c.ExecuteWith("INSERT INTO TALVO_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) VALUES (:c)", {{"c", conta}});
  // Id 3 is what the next statements store in ID_HISTORICO, while 30 is the separate
  // CODIGO_HISTORICO; the two are not interchangeable.
  c.Execute("INSERT INTO TALVO_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (3, 30, 'COMPRA DE MATERIAIS')");
  // The 'P' is the same TIPO_CLASSIFICACAO that the four accounts above were inserted with. Change
  // both together, or the parameter and the accounts no longer agree.
  c.Execute("UPDATE TALVO_FIS.PARAMETROS SET CRIAR_CONTA_ANALIT_FORNECEDOR = 1, TIPO_CLASSIFICACAO_FORNEC = 'P'"
            " WHERE CODIGO_EMPRESA = 1");
  // Sets the general account of supplier 11. Account 9302 and history 3 are inserted earlier in
  // this function, so the update belongs after them.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_CONTA_CONTABIL = 9302, ID_HISTORICO = 3 WHERE ID_ENTIDADE = 11");
  // For entry category 1301 supplier 11 is tied to 9303 instead of its general 9302, so the two
  // levels can be told apart by the account that shows up. CODIGO_FORNECEDOR is read from the
  // supplier row and not assumed to be 11.
  c.Execute("INSERT INTO TALVO_MAT.CONTA_CATEGORIA (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_ENTRADA,"
            " CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL, ID_HISTORICO) SELECT TALVO_MAT.SQ_CONTA_CATEGORIA.NEXTVAL, 1301,"
            " CODIGO_FORNECEDOR, 9303, 3 FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 11");
  // Supplier 12 gets its account through this row for company 1, not through CODIGO_CONTA_CONTABIL
  // on its own record, which is the arrangement that differs from supplier 11.
  c.Execute("INSERT INTO TALVO_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA,"
            " CODIGO_CONTA_CONTABIL) SELECT TALVO_FIS.SQ_PARAMETRO_FORNECEDOR.NEXTVAL, CODIGO_FORNECEDOR, 1, 9303"
            " FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 12");

  // What the suppliers supply: packaging from Embalaplast (11), salt from Sal Pantaneiro (12),
  // condiments from Bom Tempero (36); an inactive group of additives no one is offered any more.
  for (auto [unidade, descricao] : {std::pair{"UN", "UNIDADE"}, std::pair{"RL", "ROLO"}, std::pair{"KG", "QUILOGRAMA"}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT :u, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :u)",
                  {{"u", std::string(unidade)}, {"d", std::string(descricao)}});
  // Families come before groups and groups before materials, because each level carries the codes
  // of the one above it.
  for (const char* f : {"1, 'Embalagens'", "2, 'Condimentos e aditivos'"})
    c.Execute(std::string("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (") + f + ")");
  // Group codes restart within each family, so a group is identified by the pair: (1, 1) is
  // cardboard boxes and (2, 1) is salt. The inactive group (2, 3) has no material and no supplier
  // below.
  for (const char* g : {"1, 1, 'Caixas de papelão', 1", "1, 2, 'Filmes e sacos plásticos', 1", "2, 1, 'Sal', 1",
                        "2, 2, 'Condimentos', 1", "2, 3, 'Aditivos descontinuados', 0"})
    c.Execute(std::string("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (") + g + ")");
  // The values after the name are family, group and unit. Codes starting with 71 belong to family
  // 1 and those with 72 to family 2, and the units UN, RL and KG are the ones ensured above.
  for (const char* m : {"7101, 'Caixa de papelão 20 kg', 1, 1, 'UN'", "7102, 'Caixa de papelão 10 kg', 1, 1, 'UN'",
                        "7103, 'Filme stretch 500 mm', 1, 2, 'RL'", "7104, 'Saco a vácuo 30 x 40', 1, 2, 'UN'",
                        "7201, 'Sal grosso', 2, 1, 'KG'", "7202, 'Sal refinado', 2, 1, 'KG'",
                        "7203, 'Pimenta-do-reino moída', 2, 2, 'KG'", "7204, 'Alho desidratado', 2, 2, 'KG'"})
    c.Execute(std::string("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO,"
                          " CODIGO_UNIDADE_MEDIDA) VALUES (") + m + ")");
  // Copies the name into DESCRICAO, which the insert leaves out. The range is continuous, so it
  // would also change any other material numbered between 7104 and 7201.
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET DESCRICAO = NOME WHERE CODIGO_MATERIAL BETWEEN 7101 AND 7204");
  // Links suppliers to whole groups: 11 to both packaging groups, 12 to salt and 36 to condiments.
  // The bound entity number only finds the supplier row; the code stored is that row's
  // CODIGO_FORNECEDOR.
  for (auto [entidade, familia, grupo] : {std::tuple{11, 1, 1}, std::tuple{11, 1, 2}, std::tuple{12, 2, 1}, std::tuple{36, 2, 2}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO)"
                  " SELECT CODIGO_FORNECEDOR, :familia, :grupo FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :entidade",
                  {{"familia", familia}, {"grupo", grupo}, {"entidade", entidade}});
  // Each entry holds the entity, the material, the supplier's own code for it and the supplier's
  // own description. Materials 7104 and 7204 are left out although their groups are supplied by 11
  // and 36, so both suppliers have a material in their groups that is not yet linked. Material
  // 7201 has no supplier description.
  const std::tuple<int, int, const char*, const char*> supridos[] = {
      {11, 7101, "EMB-2010", "CX PAPELAO ONDULADO 20KG"}, {11, 7102, "EMB-1010", "CX PAPELAO 10KG"},
      {11, 7103, "FS-500", "FILME STRETCH 500MM X 300M"}, {12, 7201, "7201", nullptr},
      {12, 7202, "SP-REF-25", "SAL REFINADO SACO 25KG"},    {36, 7203, "BT-PIM-01", "PIMENTA PRETA MOIDA"}};
  // The two tables are joined without a common column; the WHERE picks one supplier and one
  // material, which yields a single row. The unit comes from the material, so 7103 is stored in
  // RL. The null test on descricao is needed because building a std::string from a null pointer is
  // undefined; an empty db::Value is bound instead.
  for (const auto& [entidade, material, codigo, descricao] : supridos)
    c.ExecuteWith("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR,"
                  " CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR, DESCRICAO)"
                  " SELECT TALVO_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, F.CODIGO_FORNECEDOR, M.CODIGO_MATERIAL,"
                  " M.CODIGO_UNIDADE_MEDIDA, :codigo, :descricao FROM TALVO_MAT.FORNECEDOR F, TALVO_MAT.MATERIAL M"
                  " WHERE F.ID_ENTIDADE = :entidade AND M.CODIGO_MATERIAL = :material",
                  {{"codigo", std::string(codigo)},
                   {"descricao", descricao ? db::Value(std::string(descricao)) : db::Value()},
                   {"entidade", entidade},
                   {"material", material}});
}

}  // namespace database::demo

namespace database::demo {

// Gives ranchers 16 and 40 their own Funrural settings, fills in the remaining ranchers, then adds
// cards and documents to 16 and a process to 40. The two signature cards meet without a gap: the
// older one, added 700 days ago, ends 200 days ago, the day the newer one is added. That end date
// is spliced into the statement because it is an SQL expression or NULL, which a bound string
// would turn into plain text. The stored card is just the eight bytes of a PDF header, not a
// document that can be displayed.
void SeedPecuaristas(db::Connection& c, const std::string& user) {
  // José Aparecido Martins (16): Funrural withheld on the sales revenue.
  c.Execute("UPDATE TALVO_PEC.PECUARISTA SET TIPO_PESSOA = 'F', PREVIDENCIA_CONTRIBUICAO = '1', DESTACA_FUNRURAL = 1,"
            " INCIDENCIA_FUNRURAL = 'R', ALIQUOTA_FUNRURAL = 0, POSSUI_CNPJ = 0, UTILIZA_CNPJ_SEFAZ = 0,"
            " NR_LOTE_INICIAL = 0, NR_LOTE_FINAL = 0 WHERE ID_ENTIDADE = 16");
  // Agropecuária Santa Rita (40): a company withholding on its payroll at 2.05 %.
  c.Execute("UPDATE TALVO_PEC.PECUARISTA SET TIPO_PESSOA = 'A', PREVIDENCIA_CONTRIBUICAO = '1', DESTACA_FUNRURAL = 1,"
            " INCIDENCIA_FUNRURAL = 'F', ALIQUOTA_FUNRURAL = 2.05, CNPJ = CPF_CNPJ, POSSUI_CNPJ = 1,"
            " UTILIZA_CNPJ_SEFAZ = 1 WHERE ID_ENTIDADE = 40");
  // Ranchers 16 and 40 already have a TIPO_PESSOA from the updates above, so they are passed over
  // here, as is any rancher that had one before. The rest become 'F' with DESTACA_FUNRURAL 0 and a
  // zero rate.
  c.Execute("UPDATE TALVO_PEC.PECUARISTA SET TIPO_PESSOA = 'F', PREVIDENCIA_CONTRIBUICAO = '1', DESTACA_FUNRURAL = 0,"
            " INCIDENCIA_FUNRURAL = 'R', ALIQUOTA_FUNRURAL = 0 WHERE TIPO_PESSOA IS NULL");
  // José's two signature cards: the older closed when the newer came.
  for (auto [id, dias, vigencia, nome] :
       {std::tuple{1, 700, "TRUNC(SYSDATE) - 200", "cartao-jose-martins-antigo.pdf"},
        std::tuple{2, 200, "NULL", "cartao-jose-martins-atual.pdf"}})
    c.ExecuteWith(std::string("INSERT INTO TALVO_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA,"
                              " USUARIO, DATA_INCLUSAO, DATA_VIGENCIA, CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO)"
                              " VALUES (TALVO_PEC.SQ_PECUARISTA_ASSINATURA.NEXTVAL, 16, UPPER(:u), TRUNC(SYSDATE) - :d, ") +
                      vigencia + ", :n, :a)",
                  {{"u", user}, {"d", dias}, {"n", std::string(nome)},
                   {"a", db::Value(db::Blob{'%', 'P', 'D', 'F', '-', '1', '.', '4'})}});
  // Three documents: an environmental certificate, the CAR (integrated with the socio-environmental
  // service) and a transit guide.
  c.Execute("INSERT INTO TALVO_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO,"
            " RESULTADO, DATA_EMISSAO_CERTIDAO, NOME_ARQUIVO, ID_INTEGRACAO, EXCLUIDO)"
            " VALUES (TALVO_PEC.SQ_PECUARISTA_DOCUMENTOS.NEXTVAL, 16, 'Certidão negativa de embargos IBAMA', 1, 1,"
            " TRUNC(SYSDATE) - 30, 'certidao-ibama.pdf', 0, 0)");
  // Of the three documents, this alone has a nonzero ID_INTEGRACAO and a return URL, which points
  // to the local machine. It carries an expiry date, where the certificate above has an issue date
  // and a result.
  c.Execute("INSERT INTO TALVO_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO,"
            " DATA_VALIDADE, NOME_ARQUIVO, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, EXCLUIDO)"
            " VALUES (TALVO_PEC.SQ_PECUARISTA_DOCUMENTOS.NEXTVAL, 16, 'CAR Fazenda Três Irmãos', 2, TRUNC(SYSDATE) + 300,"
            " 'car-tres-irmaos.pdf', 'http://127.0.0.1:9/retorno/car-tres-irmaos.pdf', 4471, 0)");
  // Expires in five days, against 300 for the CAR, so the list holds one document close to its
  // end. ID_INTEGRACAO 0 matches the certificate, which was not integrated either.
  c.Execute("INSERT INTO TALVO_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO,"
            " DATA_VALIDADE, NOME_ARQUIVO, ID_INTEGRACAO, EXCLUIDO)"
            " VALUES (TALVO_PEC.SQ_PECUARISTA_DOCUMENTOS.NEXTVAL, 16, 'GTA do último embarque', 4, TRUNC(SYSDATE) + 5,"
            " 'gta.pdf', 0, 0)");
  // A judicial process suspending Santa Rita's contribution.
  c.Execute("INSERT INTO TALVO_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO,"
            " INICIO_VALIDADE, FIM_VALIDADE) VALUES (1, 1, '50012345520244036000', 2, TRUNC(SYSDATE) - 365, NULL)");
  // A second process of type 1 with an end date 100 days ahead, where the first is of type 2 and
  // open-ended. It is linked to no rancher here, so it remains available to be chosen.
  c.Execute("INSERT INTO TALVO_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO,"
            " INICIO_VALIDADE, FIM_VALIDADE) VALUES (2, 1, '10183720011202341', 1, TRUNC(SYSDATE) - 500,"
            " TRUNC(SYSDATE) + 100)");
  // Ties rancher 40 to process 1, which has to be inserted before this row refers to it by its
  // fixed id.
  c.Execute("INSERT INTO TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL (ID_PECUARISTA_PROC_JUDICIAL, ID_PECUARISTA,"
            " ID_REINF_PROCESSO) VALUES (TALVO_PEC.SQ_PECUARISTA_PROC_JUDICIAL.NEXTVAL, 40, 1)");
}

}  // namespace database::demo
