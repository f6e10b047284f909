// Entities, their roles, postal codes and the registry's configuration.
// Ids 1–10 are active client companies (other areas bill and collect from
// them); 11–40 cover the other roles, a party abroad (29), an inactive client
// (30) and two entities without a role (31, 32).
#include <string>
#include <tuple>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// One row of the registry seed, which SeedRegistry spreads over the entity table, its telephone,
// its role links and the table of each role that has one. The id does several jobs at once: it is
// the entity key, the code of the client, agent, supplier or carrier made from the row, and the
// seed of derived values such as house number, phone and registration date.
struct Entidade {
  int id;
  // "J" is a company, "F" a person and "E" a party abroad. "F" adds an identity number and a birth
  // date, while "E" switches to the foreign address, phone, country and document. The same letter
  // is copied into TIPO_PESSOA of the client, where SeedClientes turns "F" into registration type
  // 2 and everything else into type 1.
  const char* tipo;
  const char* nome;
  // An empty string, not a null pointer, means there is no trade name, because the code tests the
  // first character. The entity row then stores NULL, while the role tables fall back to the full
  // name.
  const char* fantasia;
  const char* documento;
  const char* inscricao;
  const char* cidade;
  const char* uf;
  const char* cep;
  // Points to an id in kCidades. Zero is allowed just for a party abroad: for the other kinds
  // SeedRegistry reads the street from the town it finds, through a pointer that stays null when
  // no town matches.
  int idCidade;
  std::vector<int> papeis;  // role codes
  // 1 or 0. A zero also fills the blocking date and the blocking user of the entity, so a row
  // marked inactive carries its own explanation.
  int ativa;
};

// The order of the rows matters as well as their ids, because relationship, telephone, e-mail and
// staff keys are handed out by counters while this table is walked. Entity 1 comes first and so
// owns e-mail keys 1 and 2, and the change log seeded later names key 1. New rows belong at the
// end. Ids must stay below 45 to keep the registration date, 400 - id * 9 days ago, in the past.
const Entidade kEntidades[] = {
    {1, "J", "Supermercado Boa Compra Ltda", "Boa Compra", "12.007.919/0001-96", "281001375", "Campo Grande", "MS", "79002-000", 1, {1}, 1},
    {2, "J", "Açougue Dois Irmãos ME", "Dois Irmãos", "12.015.838/0001-38", "281002746", "Dourados", "MS", "79800-000", 2, {1}, 1},
    {3, "J", "Distribuidora de Carnes Pantanal S/A", "Pantanal Carnes", "12.023.757/0001-80", "13100002139", "Cuiabá", "MT", "78005-000", 3, {1,3}, 1},
    {4, "J", "Churrascaria Gaúcha Ltda", "Gaúcha", "12.031.676/0001-21", "110002122140", "São Paulo", "SP", "01310-100", 4, {1}, 1},
    {5, "J", "Mercado Central de Dourados Ltda", "Mercadão", "12.039.595/0001-78", "281006857", "Dourados", "MS", "79800-000", 2, {1}, 1},
    {6, "J", "Rede Atacadista Serra Verde S/A", "Serra Verde", "12.047.514/0001-81", "281008221", "Campo Grande", "MS", "79002-000", 1, {1}, 1},
    {7, "J", "Casa de Carnes Boi de Ouro Ltda", "Boi de Ouro", "12.055.433/0001-23", "281009597", "Três Lagoas", "MS", "79601-000", 5, {1}, 1},
    {8, "J", "Restaurante Estância Gaúcha Ltda", "Estância", "12.063.352/0001-75", "281010960", "Corumbá", "MS", "79301-000", 7, {1}, 1},
    {9, "J", "Frios e Laticínios Aquidauana Ltda", "Frios Aquidauana", "12.071.271/0001-17", "281012334", "Aquidauana", "MS", "79200-000", 6, {1}, 1},
    {10, "J", "Empório Fronteira Ltda", "Fronteira", "12.079.190/0001-63", "281013705", "Ponta Porã", "MS", "79900-000", 8, {1}, 1},
    {11, "J", "Embalagens Plásticas Centro-Oeste Ltda", "Embalaplast", "12.087.109/0001-97", "281015074", "Campo Grande", "MS", "79002-000", 1, {3}, 1},
    {12, "J", "Sal Mineral Pantaneiro Ltda", "Sal Pantaneiro", "12.095.028/0001-39", "281016445", "Aquidauana", "MS", "79200-000", 6, {3}, 1},
    {13, "J", "Frigotécnica Refrigeração Industrial Ltda", "Frigotécnica", "12.102.947/0001-92", "110006892236", "São Paulo", "SP", "01310-100", 4, {3}, 1},
    {14, "J", "Transportes Rodoviários Pioneiro Ltda", "Pioneiro", "12.110.866/0001-34", "281019185", "Campo Grande", "MS", "79002-000", 1, {4}, 1},
    {15, "J", "Frota Fria Logística Ltda", "Frota Fria", "12.118.785/0001-80", "281020558", "Dourados", "MS", "79800-000", 2, {4,3}, 1},
    {16, "F", "José Aparecido Martins", "", "119.753.072-08", "ISENTO", "Aquidauana", "MS", "79200-000", 6, {5}, 1},
    {17, "F", "Maria Helena Duarte", "", "120.987.639-64", "ISENTO", "Corumbá", "MS", "79301-000", 7, {5,9}, 1},
    {18, "F", "Antônio Carlos Ribeiro", "", "122.222.206-02", "ISENTO", "Ponta Porã", "MS", "79900-000", 8, {5}, 1},
    {19, "F", "Luciana Prado Ferraz", "", "123.456.773-33", "ISENTO", "Campo Grande", "MS", "79002-000", 1, {6}, 1},
    {20, "F", "Valdir Souza Lima", "", "124.691.340-21", "ISENTO", "Três Lagoas", "MS", "79601-000", 5, {10}, 1},
    {21, "F", "Paulo Roberto Nogueira", "", "125.925.907-22", "ISENTO", "Campo Grande", "MS", "79002-000", 1, {7}, 1},
    {22, "F", "Ana Cláudia Pereira", "", "127.160.474-48", "ISENTO", "Campo Grande", "MS", "79002-000", 1, {7}, 1},
    {23, "F", "Rogério Alves da Costa", "", "128.395.041-38", "ISENTO", "Dourados", "MS", "79800-000", 2, {7}, 1},
    {24, "F", "Carlos Eduardo Vendramini", "", "129.629.608-39", "ISENTO", "Campo Grande", "MS", "79002-000", 1, {2}, 1},
    {25, "J", "Marta Representações Comerciais Ltda", "Marta Repres.", "12.197.975/0001-30", "281034257", "Dourados", "MS", "79800-000", 2, {2}, 1},
    {26, "F", "Sebastião Ferreira Gomes", "", "132.098.742-71", "ISENTO", "Aquidauana", "MS", "79200-000", 6, {9}, 1},
    {27, "F", "Irene Batista Moura", "", "133.333.309-97", "ISENTO", "Corumbá", "MS", "79301-000", 7, {9,5}, 1},
    {28, "F", "Osvaldo Lemes Pacheco", "", "134.567.876-26", "ISENTO", "Ponta Porã", "MS", "79900-000", 8, {9}, 1},
    {29, "E", "Frigorífico Chaco Paraguayo S.A.", "Chaco", "29", "ISENTO", "Asunción", "EX", "00000-000", 0, {1}, 1},
    {30, "J", "Açougue Boi Gordo Ltda", "Boi Gordo", "12.237.570/0001-89", "281041105", "Campo Grande", "MS", "79002-000", 1, {1}, 0},
    {31, "J", "Padaria e Confeitaria Pão Nosso Ltda", "Pão Nosso", "12.245.489/0001-40", "281042470", "Campo Grande", "MS", "79002-000", 1, {}, 1},
    {32, "J", "Lanchonete Sabor da Terra ME", "Sabor da Terra", "12.253.408/0001-54", "281043841", "Dourados", "MS", "79800-000", 2, {}, 1},
    {33, "F", "Fernanda Lopes Vieira", "", "140.740.711-26", "ISENTO", "Campo Grande", "MS", "79002-000", 1, {1}, 1},
    {34, "F", "Ricardo Tavares Brandão", "", "141.975.278-29", "ISENTO", "Dourados", "MS", "79800-000", 2, {1}, 1},
    {35, "F", "Juliana Moreira Santos", "", "143.209.845-44", "ISENTO", "Três Lagoas", "MS", "79601-000", 5, {1}, 1},
    {36, "J", "Condimentos Bom Tempero Ltda", "Bom Tempero", "12.285.084/0001-36", "110019080468", "São Paulo", "SP", "01310-100", 4, {3}, 1},
    {37, "J", "Caixas de Papelão Pantanal Ltda", "Papelão Pantanal", "12.293.003/0001-40", "281050694", "Campo Grande", "MS", "79002-000", 1, {3}, 1},
    {38, "J", "Lavanderia Industrial Limpeza Total Ltda", "Limpeza Total", "12.300.922/0001-01", "281052069", "Campo Grande", "MS", "79002-000", 1, {3}, 1},
    {39, "J", "Expresso Bandeirante Cargas Ltda", "Bandeirante", "12.308.841/0001-40", "110020672499", "São Paulo", "SP", "01310-100", 4, {4}, 1},
    {40, "J", "Agropecuária Santa Rita Ltda", "Santa Rita", "12.316.760/0001-91", "281054800", "Aquidauana", "MS", "79200-000", 6, {5,1}, 1},
};

// A town with its one postal code. Its id is also its CODIGO in the town table, the value that
// clients, delivery places and route regions refer to, and its street becomes the address of the
// entities placed there.
struct Cidade {
  int id;
  const char* nome;
  const char* uf;
  int ibge;
  const char* cep;
  const char* logradouro;
};
// The postal codes here repeat those typed in kEntidades: entity 2 has town 2 and 79800-000, just
// as Dourados does here. Change both together, or an entity will carry a postal code that the
// seeded CEP table lacks or gives to another town.
const Cidade kCidades[] = {
    {1, "Campo Grande", "MS", 5002704, "79002-000", "Rua 14 de Julho"},
    {2, "Dourados", "MS", 5003702, "79800-000", "Av. Marcelino Pires"},
    {3, "Cuiabá", "MT", 5103403, "78005-000", "Av. Getúlio Vargas"},
    {4, "São Paulo", "SP", 3550308, "01310-100", "Av. Paulista"},
    {5, "Três Lagoas", "MS", 5008305, "79601-000", "Av. Rosário Congro"},
    {6, "Aquidauana", "MS", 5001102, "79200-000", "Rua Estevão Alves Correa"},
    {7, "Corumbá", "MS", 5003207, "79301-000", "Rua Delamare"},
    {8, "Ponta Porã", "MS", 5006606, "79900-000", "Av. Brasil"},
};

// Kinds of e-mail address as code and caption. "FA" and "FI" are the two kinds SeedRegistry goes
// on to fill for its clients, and "FI" is the one SeedEntidadesClientes looks for when open titles
// are collected by slip.
const char* const kTiposEmail[][2] = {{"FA", "Faturamento"}, {"FI", "Financeiro"}, {"CO", "Comercial"},
                                      {"EX", "Exportação"},  {"PE", "Pessoal"},     {"CP", "Compras"}};

// The role codes and their captions (CODIGO_TIPO_ENTIDADE is also the id here).
const std::pair<int, const char*> kPapeis[] = {{1, "Cliente"},        {2, "Representante"}, {3, "Fornecedor"},
                                               {4, "Transportadora"}, {5, "Pecuarista"},    {6, "Assessor Pecuário"},
                                               {7, "Funcionário"},    {9, "Cooperado"},     {10, "Terceiro"}};

// Lowers the ASCII letters A to Z and leaves other bytes as they are, so it does not depend on the
// locale. Dominio calls it last, when nothing but letters and digits remains.
std::string Minusculas(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// A plain e-mail name from the trade name: letters and digits only.
std::string Dominio(const Entidade& e) {
  // Two strings are declared here: the source name, which is the full name when there is no trade
  // name, and the empty result r. A person without a trade name therefore gets a domain made of
  // the whole name run together.
  std::string base = e.fantasia[0] ? e.fantasia : e.nome, r;
  // Lower-case accented letters as strings, since each takes more than one byte in UTF-8. Accented
  // capitals are not in the list, so a name holding one loses that letter in the filter below.
  const char* const acentos[][2] = {{"á", "a"}, {"ã", "a"}, {"â", "a"}, {"é", "e"}, {"ê", "e"}, {"í", "i"},
                                    {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ú", "u"}, {"ç", "c"}};
  // The accents are replaced before the filter, which would otherwise drop the letter altogether:
  // "Gaúcha" becomes "Gaucha" and ends as "gaucha", not "gacha". The search resumes at the place
  // just replaced, and it ends because no replacement contains the text being sought.
  for (const auto& [de, para] : acentos)
    for (size_t p = base.find(de); p != std::string::npos; p = base.find(de, p)) base.replace(p, std::string(de).size(), para);
  // Spaces, dots, hyphens and leftover bytes of accented letters are dropped here, so "Boa Compra"
  // yields "boacompra". The unsigned type keeps bytes above 127 from turning negative in the
  // comparisons.
  for (unsigned char ch : base)
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) r.push_back(static_cast<char>(ch));
  return Minusculas(r);
}

// What the client role form shows: situations, registration types with the
// documents they ask for, billing addresses, delivery places with
// coordinates, credit requests (one approved, one pending), documents (one
// delivered), owners, one attachment, a client kept elsewhere (9, read-only
// in the form) and the crops company 2 ("AGRI") weighs credit against.
void SeedClientes(db::Connection& c, const std::string& user) {
  // This changes the settings row and does not create one, so the row must exist beforehand.
  // CONTROLA_DEPENDENTE is '0' just for the moment: SeedComercial sets it to '1' later in the same
  // run, and the later value is the one that remains.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_LIMITE_CREDITO = 1, CONTROLA_DEPENDENTE = '0', TOTAL_ITENS_NOTA = 30");
  // The number serves as key and as code, which is why :i appears twice in the insert. Situation 1
  // is the one given to the clients further down and recorded on the credit requests.
  const std::pair<int, const char*> situacoes[] = {{1, "NORMAL"}, {2, "BLOQUEADO"}, {3, "ESPECIAL"}};
  for (const auto& [i, d] : situacoes)
    c.ExecuteWith("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO)"
                  " VALUES (:i, :i, :d)",
                  {{"i", i}, {"d", d}});
  c.Execute("INSERT INTO TALVO_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (1, 1, 'PESSOA JURÍDICA')");
  c.Execute("INSERT INTO TALVO_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (2, 2, 'PESSOA FÍSICA')");
  // Both registration types are released to the demo user. The name is upper-cased in SQL, as in
  // most inserts of this file, so the caller may pass it in either case.
  for (int t : {1, 2})
    c.ExecuteWith("INSERT INTO TALVO_FIN.TIPO_CADASTRO_USUARIO (ID_TIPO_CADASTRO, USUARIO) VALUES (:t, UPPER(:u))",
                  {{"t", t}, {"u", user}});
  // A document that a registration type asks for: tipo is 1 for companies and 2 for persons, and
  // prazo is the delivery term stored with it. The ids are fixed because the client documents
  // below refer to them by number; clients 1 and 2, both companies, use ids 1 and 2.
  struct Documento {
    int id, tipo;
    const char* descricao;
    int prazo;
  } documentos[] = {{1, 1, "CONTRATO SOCIAL", 15}, {2, 1, "BALANÇO PATRIMONIAL", 30}, {3, 1, "CARTÃO CNPJ", 5},
                    {4, 2, "RG E CPF", 5},           {5, 2, "COMPROVANTE DE RENDA", 10}};
  for (const auto& d : documentos)
    c.ExecuteWith("INSERT INTO TALVO_FIN.TIPO_CADASTRO_DOCUMENTO (ID_TIPO_CADASTRO_DOCUMENTO, ID_TIPO_CADASTRO, DESCRICAO,"
                  " PRAZO_ENTREGA) VALUES (:i, :t, :d, :p)",
                  {{"i", d.id}, {"t", d.tipo}, {"d", d.descricao}, {"p", d.prazo}});
  // Town 1 gets region 1 at 0 km and town 2 gets region 2 at 230 km. Client 1 is attached to
  // region 1 a little further down, so that id has to stay as it is.
  c.Execute("INSERT INTO TALVO_FIN.CIDADE_REGIAO (ID_CIDADE_REGIAO, ID_CIDADE, KM_ROTA) VALUES (1, 1, 0)");
  c.Execute("INSERT INTO TALVO_FIN.CIDADE_REGIAO (ID_CIDADE_REGIAO, ID_CIDADE, KM_ROTA) VALUES (2, 2, 230)");
  c.ExecuteWith("INSERT INTO TALVO_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, SOLICITAR_CREDITO) VALUES (UPPER(:u), 1)",
                {{"u", user}});
  // These inserts create the sales parameter rows of companies 1 and 2. SeedPreferencias later
  // switches on TABELA_PRECO_DESCENTRALIZADA with an update that has no condition, and it reaches
  // these two companies just because their rows were made here first.
  for (int e : {1, 2})
    c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (:e, 1)", {{"e", e}});

  // Every client: situation, registration type, billing address as its own, the form's defaults.
  c.Execute("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1,"
            " ID_TIPO_CADASTRO = DECODE(TIPO_PESSOA, 'F', 2, 1), ESPECIE_PAGAMENTO = 'CO', FORMA_ANALISE_CREDITO = 1,"
            " STATUS_COMPRA = 1, BLOQUEIO_AUTOMATICO = 1, UTILIZA_PARAMETRO_EXPORTACAO = 1, QUEBRA_NOTA_ITENS = 0,"
            " COMPRA_SEG_HORARIO = 0.333333333333333, COMPRA_TER_HORARIO = 0.333333333333333,"
            " COMPRA_QUA_HORARIO = 0.333333333333333, COMPRA_QUI_HORARIO = 0.333333333333333,"
            " COMPRA_SEX_HORARIO = 0.333333333333333, COMPRA_SAB_HORARIO = 0.333333333333333,"
            " CEP_COBRANCA = CEP, ENDERECO_COBRANCA = ENDERECO, NUMERO_COBRANCA = NUMERO, BAIRRO_COBRANCA = BAIRRO,"
            " CIDADE_COBRANCA = CIDADE, UF_COBRANCA = UF, CODIGO_CIDADE_COBRANCA = CODIGO_CIDADE, FONE_COBRANCA = FONE,"
            " E_MAIL_COBRANCA = E_MAIL, CNPJ_COBRANCA = CGC, HORARIO_ENTREGA = '06:00 ÀS 11:00', ORIGEM = 'C'");
  // Coordinates travel as text with a decimal point and go to the client's own address and to the
  // billing address alike. The two match because the update above has just copied the one address
  // onto the other.
  struct Coordenada {
    int cliente;
    const char* latitude;
    const char* longitude;
  } coordenadas[] = {{1, "-20.4697", "-54.6201"}, {2, "-22.2231", "-54.8120"}, {6, "-20.4428", "-54.6464"}};
  for (const auto& k : coordenadas)
    c.ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET LATITUDE = :la, LONGITUDE = :lo, LATITUDE_COBRANCA = :la,"
                  " LONGITUDE_COBRANCA = :lo WHERE CODIGO_CLIENTE = :c",
                  {{"la", k.latitude}, {"lo", k.longitude}, {"c", k.cliente}});
  // The exceptions for single clients follow the update of the whole client table on purpose. That
  // update writes ORIGEM 'C' to the client rows present at the time, so if client 9 were marked
  // first, its mark would be overwritten.
  c.Execute("UPDATE TALVO_FIN.CLIENTE SET ID_CIDADE_REGIAO = 1, CONTATO = 'MARCOS (COMPRAS)' WHERE CODIGO_CLIENTE = 1");
  // Kept by another system: the form shows it read-only.
  c.Execute("UPDATE TALVO_FIN.CLIENTE SET ORIGEM = 'I' WHERE CODIGO_CLIENTE = 9");

  // A delivery place of a client. The state is not a field: the insert writes 'MS' for each of
  // them, so a place in another state needs a change to the statement as well as a new row.
  struct Local {
    int cliente;
    const char* razao;
    const char* cep;
    const char* endereco;
    const char* numero;
    const char* cidade;
    int idCidade;
    const char* latitude;
    const char* longitude;
    const char* itinerario;
  } locais[] = {
      {1, "Supermercado Boa Compra - Loja Centro", "79002-000", "Rua 14 de Julho", "2150", "Campo Grande", 1, "-20.4635",
       "-54.6153", "Doca 2, entrada pela rua lateral"},
      {1, "Supermercado Boa Compra - Loja Dourados", "79800-000", "Av. Marcelino Pires", "3100", "Dourados", 2, "-22.2218",
       "-54.8056", "Recebimento das 6h às 10h"},
      {6, "Serra Verde - Centro de Distribuição", "79002-000", "Rua 14 de Julho", "4800", "Campo Grande", 1, "-20.4512",
       "-54.6290", "CD: agendar pelo portal do fornecedor"},
  };
  for (const auto& l : locais) {
    // The sequence is read into a variable first, because the same number is stored twice: as the
    // key, and as text in CODIGO_LOCAL. Client 1 receives two places and client 6 one.
    const int64_t seq = c.QueryValue("SELECT TALVO_FIN.SQ_LOCAL_ENTREGA.NEXTVAL FROM DUAL").AsInteger();
    c.ExecuteWith("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, CODIGO_CIDADE,"
                  " UF, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, RAZAO_SOCIAL, ITINERARIO, LATITUDE, LONGITUDE)"
                  " VALUES (:s, :c, :codigo, :ic, 'MS', :e, :n, 'Centro', :ci, :cep, :r, :it, :la, :lo)",
                  {{"s", seq}, {"codigo", std::to_string(seq)}, {"c", l.cliente}, {"ic", l.idCidade}, {"e", l.endereco},
                   {"n", l.numero}, {"ci", l.cidade}, {"cep", l.cep}, {"r", l.razao}, {"it", l.itinerario},
                   {"la", l.latitude}, {"lo", l.longitude}});
  }

  // Credit: client 1 has an approved limit, client 2 a pending request.
  struct Pedido {
    // A credit request filed `dias` days ago. The letter in situacao decides what the loop below
    // does: "A" stores the requested value as approved and gives the client that limit, "P" links
    // the client to the request with a limit of zero, and "C" leaves the client row alone.
    int cliente;
    double valor;
    const char* situacao;
    const char* motivo;
    const char* origem;
    int dias;
  } pedidos[] = {{1, 50000, "A", "LIMITE DE CRÉDITO INICIAL", "EN", 200},
                 {1, 80000, "C", "AUMENTO DE LIMITE", "ES", 60},
                 {2, 8000, "P", "LIMITE DE CRÉDITO INICIAL", "EN", 3}};
  for (const auto& p : pedidos) {
    // The key is drawn beforehand, since the client row may have to point to the request just
    // inserted.
    const int64_t id = c.QueryValue("SELECT TALVO_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL FROM DUAL").AsInteger();
    c.ExecuteWith("INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO,"
                  " VALOR_SOLICITADO, VALOR_APROVADO, SITUACAO, DATA_SITUACAO, MOTIVO, ORIGEM, SEQUENCIAL_SITUACAO_CLIENTE)"
                  " VALUES (:id, :c, SYSDATE - :d, UPPER(:u), :v, :a, :s, SYSDATE - :d + 1, :m, :o, 1)",
                  {{"id", id}, {"c", p.cliente}, {"d", p.dias}, {"u", user}, {"v", p.valor},
                   {"a", std::string(p.situacao) == "A" ? db::Value(p.valor) : db::Value()}, {"s", p.situacao},
                   {"m", p.motivo}, {"o", p.origem}});
    // Client 1 ends up linked to its request of 50000, with that sum as the limit; the later one
    // for 80000 is "C" and changes nothing. Client 2 is linked to its pending 8000 with limit 0.
    // If a client had two rows that are not "C", the one listed last would win.
    if (std::string(p.situacao) != "C")
      c.ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET ID_LIMITE_SOLICITACAO = :id, LIMITE_CREDITO = :l WHERE CODIGO_CLIENTE = :c",
                    {{"id", id}, {"l", std::string(p.situacao) == "A" ? p.valor : 0.0}, {"c", p.cliente}});
  }
  // Today's requests of the request list: one filed from an order, one from the list being assessed.
  struct PedidoHoje {
    // These two rows stay out of the client table, unlike the requests above. Client 1 keeps its
    // limit of 50000 and its link to the approved request although 300000 is now pending, and
    // client 2 still points to its request for 8000.
    int cliente;
    double valor;
    const char* situacao;
    const char* motivo;
    const char* origem;
  } pedidosHoje[] = {{1, 300000, "P", "PEDIDOS DE FIM DE ANO", "PD"}, {2, 15000, "E", "NOVA LOJA NO CENTRO", "MA"}};
  // The key comes from the sequence inside the statement because nothing needs it afterwards. The
  // date is bound through DataParam, which marks the number as a date; a plain number would lack
  // that mark.
  for (const auto& p : pedidosHoje)
    c.ExecuteWith("INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO,"
                  " VALOR_SOLICITADO, SITUACAO, MOTIVO, ORIGEM) VALUES (TALVO_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL, :c,"
                  " :d, UPPER(:u), :v, :s, :m, :o)",
                  {{"c", p.cliente}, DataParam("d", NaHora(c, Hoje(c), 9)), {"u", user}, {"v", p.valor}, {"s", p.situacao}, {"m", p.motivo}, {"o", p.origem}});
  // Client 1 has handed in the first document and still owes the second, and client 2 owes its
  // first. The undelivered rows keep both the delivery date and the user NULL.
  struct DocumentoCliente {
    int cliente, tipo;
    bool entregue;
  } entregas[] = {{1, 1, true}, {1, 2, false}, {2, 1, false}};
  // The number bound as delivery date is just a mark that the document was delivered. The update
  // after this loop replaces it, so its value does not matter as long as it is not NULL.
  for (const auto& d : entregas)
    c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE_DOCUMENTOS (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, ID_TIPO_CADASTRO_DOCUMENTO,"
                  " DATA_VENCIMENTO, DATA_ENTREGA, USUARIO) VALUES (TALVO_FIN.SQ_CLIENTE_DOCUMENTOS.NEXTVAL, :c, :t,"
                  " SYSDATE + 10, :e, :u)",
                  {{"c", d.cliente}, {"t", d.tipo}, {"e", d.entregue ? db::Value(45000.0) : db::Value()},
                   {"u", d.entregue ? db::Value(user) : db::Value()}});
  // Puts five days ago in place of the mark. The condition takes in the whole table, so a delivery
  // date recorded there earlier would be overwritten too; new rows that need a date of their own
  // must be added after this line.
  c.Execute("UPDATE TALVO_FIN.CLIENTE_DOCUMENTOS SET DATA_ENTREGA = SYSDATE - 5 WHERE DATA_ENTREGA IS NOT NULL");

  // The shares of a client's owners add up to 100: 60 and 40 for client 1, and 100 for the single
  // owner of client 2. Keep that total when adding an owner.
  struct Socio {
    int cliente;
    const char* nome;
    const char* cpf;
    double percentual;
  } socios[] = {{1, "ROBERTO SILVA BOA VENTURA", "11975307208", 60},
                {1, "HELENA MARQUES BOA VENTURA", "12098763964", 40},
                {2, "JOSE CARLOS IRMAO", "12222220602", 100}};
  for (const auto& k : socios)
    c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF,"
                  " PERCENTUAL, DATA_ENTRADA) VALUES (TALVO_FIN.SQ_CLIENTE_PROPRIETARIO.NEXTVAL, :c, :n, :cpf, :p,"
                  " TRUNC(SYSDATE) - 1500)",
                  {{"c", k.cliente}, {"n", k.nome}, {"cpf", k.cpf}, {"p", k.percentual}});
  // The attachment is built from this text, byte for byte, so the stored file holds exactly what
  // the string holds, the closing line feed included.
  const std::string texto = "Contrato social registrado na Junta Comercial de Mato Grosso do Sul.\n";
  c.ExecuteWith("INSERT INTO TALVO_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO, NOME_ANEXO, ANEXO)"
                " VALUES (TALVO_FIN.SQ_ANEXO_CLIENTE.NEXTVAL, 1, 'CONTRATO SOCIAL', 'contrato_social.txt', :a)",
                {{"a", db::Value(db::Blob(texto.begin(), texto.end()))}});

  // Crops of the agribusiness company and the price of their unit.
  struct Cultura {
    // A crop with its unit, mean yield per hectare, kilograms per unit and price per unit. The
    // unit codes SC and HA get their own rows in UNIDADE_MEDIDA later, in SeedComercial.
    int id;
    const char* descricao;
    const char* unidade;
    double produtividade, fator, preco;
  } culturas[] = {{1, "SOJA", "SC", 60, 60, 125}, {2, "MILHO", "SC", 150, 60, 55}, {3, "PASTAGEM", "HA", 0, 1, 900}};
  // Two quotations are stored per crop, so there is a history and a latest price: 30 days ago at
  // 96 percent of the price, and yesterday at the full price. Soy goes from 120 to 125, maize from
  // 52.8 to 55 and pasture from 864 to 900.
  for (const auto& k : culturas) {
    c.ExecuteWith("INSERT INTO TALVO_AGR.CULTURA (ID_CULTURA, CODIGO_CULTURA, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
                  " MEDIA_PRODUTIVIDADE_HA, FATOR_CONVERSAO_KG) VALUES (:i, :i, :d, :u, :p, :f)",
                  {{"i", k.id}, {"d", k.descricao}, {"u", k.unidade}, {"p", k.produtividade}, {"f", k.fator}});
    c.ExecuteWith("INSERT INTO TALVO_AGR.COTACAO_CULTURA (ID_CULTURA, DATA, VALOR_UNIDADE) VALUES (:i, TRUNC(SYSDATE) - 30, :v)",
                  {{"i", k.id}, {"v", k.preco * 0.96}});
    c.ExecuteWith("INSERT INTO TALVO_AGR.COTACAO_CULTURA (ID_CULTURA, DATA, VALOR_UNIDADE) VALUES (:i, TRUNC(SYSDATE) - 1, :v)",
                  {{"i", k.id}, {"v", k.preco}});
  }
}

// The client form's preferences and accounting: species, instructions,
// categories, price tables of both companies, labels and expedition files,
// product lines with SIF lists, CNAE codes, a chart of accounts with the
// automatic analytic account switched on for the demo company.
void SeedPreferencias(db::Connection& c) {
  // The helpers below send literal SQL with no bound values. An apostrophe inside a text would
  // have to be doubled by hand, and values that come from outside, such as the user's name, go
  // through ExecuteWith instead.
  auto sql = [&c](const std::string& s) { c.Execute(s); };
  // Runs one insert per entry. The first argument must stop right after the opening parenthesis or
  // after a comma, since the helper adds just the row and the closing parenthesis: "... VALUES ("
  // with "1, 'EDI NEOGRID'" becomes "... VALUES (1, 'EDI NEOGRID')".
  auto varios = [&](const std::string& inicio, std::initializer_list<const char*> linhas) {
    for (const char* l : linhas) sql(inicio + l + ")");
  };
  varios("INSERT INTO TALVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, NECESSITA_APROVACAO, TABELA_VENDA) VALUES (",
         {"1, 'VENDA', 0, 1", "2, 'PROMOCIONAL', 1, 1", "3, 'CUSTO INDUSTRIAL', 0, 0"});
  // Table type 3 is turned into the cost type whose prices may not be altered. The insert above
  // names neither column, which is why this second step is needed.
  c.Execute("UPDATE TALVO_VEN.TIPO_TABELA SET TABELA_CUSTO = 1, PERMITIR_ALTERAR_PRECO = 0 WHERE ID_TIPO_TABELA = 3");
  varios("INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO) VALUES (",
         {"1, 'FATURAMENTO NORMAL'", "2, 'FATURAMENTO POR CARGA FECHADA'"});
  varios("INSERT INTO TALVO_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, DESCRICAO) VALUES (",
         {"1, 'EDI NEOGRID'", "2, 'PLANILHA DE CONFERÊNCIA'"});
  varios("INSERT INTO TALVO_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO) VALUES (",
         {"1, 'ANÁLISE INTERNA'", "2, 'BUREAU DE CRÉDITO'"});
  // Labels (one inactive) and expedition files (one inactive, one for reception only).
  varios("INSERT INTO TALVO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, DESTINO) VALUES (",
         {"801, 'ETIQUETA CAIXA MASTER', 1, 'ET'", "802, 'ETIQUETA PALETE', 1, 'ET'", "803, 'ETIQUETA MODELO ANTIGO', 0, 'ET'"});
  varios("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, ATIVO)"
         " VALUES (",
         {"1, 'EDI EXPEDIÇÃO SUPERMERCADOS', 1, 0, 1", "2, 'EDI EXPEDIÇÃO VERSÃO 3', 1, 0, 0",
          "3, 'EDI RECEPÇÃO DE PEDIDOS', 0, 1, 1"});
  // Species: one that may not be a default, one of type "CO".
  varios("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO, PERMITE_PADRAO) VALUES (",
         {"801, 'CO', 'BOLETO BANCÁRIO REGISTRADO', 1", "802, 'DE', 'DEPÓSITO EM CONTA', 0",
          "803, 'CA', 'CARTEIRA', 1", "804, 'CH', 'CHEQUE PRÉ-DATADO', 1"});
  // Instructions of each complement kind: none ("V"), a number ("N"), free text.
  varios("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
         " TIPO_COMPLEMENTO) VALUES (",
         {"811, 11, 'PROTESTAR APÓS 5 DIAS DO VENCIMENTO', 'V'", "812, 12, 'CONCEDER ABATIMENTO DE', 'N'",
          "813, 13, 'NÃO RECEBER APÓS', NULL"});
  // Price tables of both companies (one cancelled); each company keeps its own.
  varios("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA,"
         " CANCELADO) VALUES (",
         {"901, 91, 'TABELA VAREJO MS', 1, 0", "902, 92, 'TABELA ATACADO MS', 1, 0",
          "903, 93, 'TABELA PROMOCIONAL ENCERRADA', 1, 1", "904, 91, 'TABELA VAREJO DOURADOS', 2, 0",
          "905, 95, 'TABELA ATACADO DOURADOS', 2, 0"});
  // No condition, so it reaches the parameter rows that exist at this moment. SeedClientes must
  // have inserted those of companies 1 and 2 before; a company added later does not get the
  // setting from here.
  sql("UPDATE TALVO_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1");
  // A client type whose clients take its standard price tables.
  sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO,"
      " UTILIZA_TABELA_PRECO_PADRAO) VALUES (901, 21, 'REDE DE SUPERMERCADOS', 1)");
  // Table 902 becomes the standard table of client type 901. This row has to be there before
  // PKG_TIPO_CLIENTE is called for client 6 below, because the price tables of client 6 are not
  // typed by hand in this function.
  sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO (SEQUENCIAL_TIPO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO)"
      " VALUES (901, 902, 1)");
  varios("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (",
         {"901, 10, 'BOVINOS RESFRIADOS'", "902, 20, 'BOVINOS CONGELADOS'", "903, 30, 'MIÚDOS E VÍSCERAS'"});
  // CNAE codes with and without resale; the codes decide the final consumer.
  varios("INSERT INTO TALVO_VEN.CNAE (ID_CNAE, CODIGO_CNAE, DESCRICAO, REVENDA) VALUES (",
         {"1, '4711302', 'COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL - SUPERMERCADOS', 1",
          "2, '4634601', 'COMÉRCIO ATACADISTA DE CARNES BOVINAS E SUÍNAS E DERIVADOS', 1",
          "3, '5611201', 'RESTAURANTES E SIMILARES', 0",
          "4, '1091102', 'FABRICAÇÃO DE PRODUTOS DE PADARIA E CONFEITARIA', 0"});
  // With this switch on, the flag on the clients should agree with their CNAE codes, and the rows
  // below do: client 1 has code 1, with resale, and CONSUMIDOR_FINAL 0, while client 2 has code 3,
  // without resale, and CONSUMIDOR_FINAL 1. Change a client's code and its flag together.
  sql("UPDATE TALVO.CONFIG_TALVO SET ATUALIZA_CONSUMIDOR_FINAL = 1");
  // Chart of accounts: synthetic client accounts and their analytic children, released for clients.
  sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)");
  // A parent account stands before its children in the list, so 9201 exists when 9202 names it in
  // CODIGO_CONTA_PAI. Accounts 9201 to 9208 belong to company 1, and 9209 and 9210 to company 2.
  // Account 9204 is inactive, which gives the form a closed account to deal with.
  varios("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
         " CODIGO_EMPRESA, CLASSIFICACAO, TIPO_CLASSIFICACAO) VALUES (",
         {"9201, '1.1.2.01', 'CLIENTES MERCADO INTERNO', 1, NULL, 1, '1.1.2.01', 'A'",
          "9202, '1.1.2.01.0001', 'SUPERMERCADO BOA COMPRA LTDA', 1, 9201, 1, '1.1.2.01.0001', 'A'",
          "9203, '1.1.2.01.0002', 'CLIENTES DIVERSOS', 1, 9201, 1, '1.1.2.01.0002', 'A'",
          "9204, '1.1.2.01.0003', 'CLIENTE ENCERRADO', 0, 9201, 1, '1.1.2.01.0003', 'A'",
          "9205, '1.1.2.02', 'CLIENTES EXPORTAÇÃO', 1, NULL, 1, '1.1.2.02', 'A'",
          "9206, '1.1.2.02.0001', 'CLIENTES NO EXTERIOR', 1, 9205, 1, '1.1.2.02.0001', 'A'",
          "9207, '3.1.1', 'RECEITA DE VENDAS', 1, NULL, 1, '3.1.1', 'R'",
          "9208, '3.1.1.01', 'VENDAS MERCADO INTERNO', 1, 9207, 1, '3.1.1.01', 'R'",
          "9209, '1.1.2.03', 'CLIENTES DOURADOS', 1, NULL, 2, '1.1.2.03', 'A'",
          "9210, '1.1.2.03.0001', 'CLIENTES DOURADOS DIVERSOS', 1, 9209, 2, '1.1.2.03.0001', 'A'"});
  // Just the child accounts below the client groups are released for clients. The parents 9201,
  // 9205 and 9209 are left out, and so are the revenue accounts 9207 and 9208. The inactive 9204
  // is released as well, so activity and release can be told apart.
  for (int conta : {9202, 9203, 9204, 9206, 9210})
    c.ExecuteWith("INSERT INTO TALVO_FIS.CONTA_CONTABIL_CLIENTE (CODIGO_CONTA_CONTABIL) VALUES (:c)", {{"c", conta}});
  // Only company 1 gets this row. Its classification 'A' is the one carried by the client accounts
  // above, while the revenue accounts have 'R'.
  sql("INSERT INTO TALVO_FIS.PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONTAS_ANALITICAS, CRIAR_CONTA_ANALIT_CLIENTE,"
      " TIPO_CLASSIFICACAO_CLIENTE) VALUES (1, 1, 1, 'A')");
  varios("INSERT INTO TALVO_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (",
         {"1, 10, 'VENDA DE MERCADORIAS'", "2, 20, 'VENDA PARA EXPORTAÇÃO'"});

  // Client 1 uses all of it; client 2 another company's table, a per-company and a per-category account;
  // client 6 belongs to the type with standard tables; client 3 has no account yet ("Confirma").
  sql("UPDATE TALVO_FIN.CLIENTE SET ID_TIPO_TABELA = 1, ID_TIPO_FATURAMENTO = 1, ID_ARQUIVO_FATURAMENTO = 1,"
      " LAYOUT_ETQ_CLIENTE_EXPEDICAO = 801, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1, ID_LAYOUT_ARQUIVO_EXP_REC = 1,"
      " HORARIO_RECEBIMENTO = '07:00 ÀS 11:00', CODIGO_CONTA_CONTABIL = 9202, UTILIZA_DIAS_FIXOS_VENCIMENTO = 1,"
      " TIPO_DIAS_PERMITIDOS = 'S', DIAS_SEMANA_PERMITIDOS = '1,3,5', COBRAR_FRETE_VENDA = 1,"
      " CODIGO_MODALIDADE_FRETE = 0, INCLUIR_TAXA_ADICIONAL = 1, CONSUMIDOR_FINAL = 0 WHERE CODIGO_CLIENTE = 1");
  // Client 2 shows the other way of fixing due dates: days of the month (5, 15, 25, type 'M')
  // where client 1 has days of the week (1, 3, 5, type 'S'). Each type reads its own column, so
  // the type and the matching list must be set together.
  sql("UPDATE TALVO_FIN.CLIENTE SET HORARIO_RECEBIMENTO = '13:00 ÀS 17:00', UTILIZA_DIAS_FIXOS_VENCIMENTO = 1,"
      " TIPO_DIAS_PERMITIDOS = 'M', DIAS_VENCIMENTO_PERMITIDOS = '5,15,25', CONSUMIDOR_FINAL = 1,"
      " CALCULA_ICMSST_ANTECIPADO = 1, MOTIVO_ICMSST_ANTECIPADO = 1 WHERE CODIGO_CLIENTE = 2");
  // Client 6 has to be of type 901 before the package call below, which is given exactly that type
  // and that client.
  sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_TIPO_CLIENTE = 901 WHERE CODIGO_CLIENTE = 6");
  // Builds an insert from a table, a column list and a value list, all pasted in as they are. The
  // column lists are kept in constants because several rows of one table share them; the values
  // must follow the same order.
  auto liga = [&](const std::string& tabela, const std::string& colunas, const std::string& valores) {
    sql("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")");
  };
  // PADRAO marks the client's default species, one per client here: 801 for client 1 and 804 for
  // client 2. Species 802 was inserted with PERMITE_PADRAO 0, so client 2 has it with PADRAO 0.
  const std::string especie = "ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO";
  liga("TALVO_FIN.ESPECIE_COBRANCA_CLIENTE", especie, "TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE.NEXTVAL, 1, 801, 1");
  liga("TALVO_FIN.ESPECIE_COBRANCA_CLIENTE", especie, "TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE.NEXTVAL, 1, 803, 0");
  liga("TALVO_FIN.ESPECIE_COBRANCA_CLIENTE", especie, "TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE.NEXTVAL, 2, 802, 0");
  liga("TALVO_FIN.ESPECIE_COBRANCA_CLIENTE", especie, "TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE.NEXTVAL, 2, 804, 1");
  // The link holds the instruction's code (11, 12, 13), not its key (811 to 813). The complement
  // follows the kind of the instruction: NULL for 11, which takes none, an amount for 12, and free
  // text for 13.
  const std::string instrucao = "ID_INSTRUCAO_CLIENTE, CODIGO_CLIENTE, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO";
  liga("TALVO_FIN.INSTRUCAO_CLIENTE", instrucao, "TALVO_FIN.SQ_INSTRUCAO_CLIENTE.NEXTVAL, 1, 11, NULL");
  liga("TALVO_FIN.INSTRUCAO_CLIENTE", instrucao, "TALVO_FIN.SQ_INSTRUCAO_CLIENTE.NEXTVAL, 1, 12, '150,00'");
  liga("TALVO_FIN.INSTRUCAO_CLIENTE", instrucao, "TALVO_FIN.SQ_INSTRUCAO_CLIENTE.NEXTVAL, 2, 13, '10 DIAS DO VENCIMENTO'");
  // DEFAULT is a reserved word in Oracle, so the column name has to stay in double quotes, in
  // upper case. The category keys 1 and 2 used in these rows are not created in this function.
  const std::string categoria = "ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\"";
  liga("TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE", categoria, "TALVO_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE.NEXTVAL, 1, 1, 1");
  liga("TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE", categoria, "TALVO_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE.NEXTVAL, 1, 2, 0");
  liga("TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE", categoria, "TALVO_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE.NEXTVAL, 2, 1, 1");
  // Client 1 takes 901 as default and 902 as a second table, both of company 1. Client 2 takes
  // 904, which belongs to company 2, so a form opened for company 1 meets a client whose table is
  // another company's.
  const std::string tabela = "ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO";
  liga("TALVO_FIN.CLIENTE_TABELA_PRECO", tabela, "TALVO_FIN.SQ_CLIENTE_TABELA_PRECO.NEXTVAL, 1, 901, 1");
  liga("TALVO_FIN.CLIENTE_TABELA_PRECO", tabela, "TALVO_FIN.SQ_CLIENTE_TABELA_PRECO.NEXTVAL, 1, 902, 0");
  liga("TALVO_FIN.CLIENTE_TABELA_PRECO", tabela, "TALVO_FIN.SQ_CLIENTE_TABELA_PRECO.NEXTVAL, 2, 904, 1");
  // An anonymous PL/SQL block, which needs the semicolon before END and the one after it. It runs
  // after the type, its standard table 902 and the type of client 6 have all been stored.
  sql("BEGIN TALVO_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE(901, 6); END;");
  const std::string etiqueta = "ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP";
  liga("TALVO_FIN.CLIENTE_ETIQUETA", etiqueta, "TALVO_FIN.SQ_CLIENTE_ETIQUETA.NEXTVAL, 1, 801");
  liga("TALVO_FIN.CLIENTE_ETIQUETA", etiqueta, "TALVO_FIN.SQ_CLIENTE_ETIQUETA.NEXTVAL, 1, 803");  // inactive: not listed
  for (const auto& [cliente, linha, dias, sifs] :
       std::initializer_list<std::tuple<int, int, int, std::vector<int>>>{{1, 901, 15, {1940, 4507}}, {1, 903, 5, {}},
                                                                           {2, 902, 90, {226}}}) {
    const db::Value id = c.QueryValue("SELECT TALVO_VEN.SQ_LINHA_CLIENTE.NEXTVAL FROM DUAL");
    c.ExecuteWith("INSERT INTO TALVO_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE,"
                  " LIMITE_DATA_PRODUCAO) VALUES (:id, :l, :c, :d)",
                  {{"id", id}, {"l", linha}, {"c", cliente}, {"d", dias}});
    for (int sif : sifs)
      c.ExecuteWith("INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE (ID_RESTRICAO_SIF_CLIENTE, CODIGO_CLIENTE, CODIGO_SIF,"
                    " ID_LINHA_CLIENTE) VALUES (TALVO_VEN.SQ_RESTRICAO_SIF_CLIENTE.NEXTVAL, :c, :s, :id)",
                    {{"c", cliente}, {"s", sif}, {"id", id}});
  }
  const std::string cnae = "ID_CNAE_CLIENTE, CODIGO_CLIENTE, ID_CNAE";
  liga("TALVO_VEN.CNAE_CLIENTE", cnae, "TALVO_VEN.SQ_CNAE_CLIENTE.NEXTVAL, 1, 1");
  liga("TALVO_VEN.CNAE_CLIENTE", cnae, "TALVO_VEN.SQ_CNAE_CLIENTE.NEXTVAL, 2, 3");
  // Client 2 has no account in its own row. It gets account 9210 for company 2 here, and account
  // 9203 for order category 1 of company 1 in the next insert; both accounts were released for
  // clients above and belong to the company named beside them.
  liga("TALVO_FIS.PARAMETRO_CLIENTE", "ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL",
       "TALVO_FIS.SQ_PARAMETRO_CLIENTE.NEXTVAL, 2, 2, 9210");
  liga("TALVO_VEN.CONTA_CATEGORIA",
       "SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_CONTA_CONTABIL, ID_HISTORICO,"
       " CODIGO_EMPRESA",
       "TALVO_VEN.SQ_CONTA_CATEGORIA.NEXTVAL, 1, 2, 9203, 1, 1");
}

// The client form's commercial tabs: client types with and without a standard
// price table and their channels, service types with their items, agents in
// the clients' regions (one blocked, one excluded link), occurrences (one of
// the tax authority with its XML), block history, a head office with two
// branches, dependants and contacts, a tenant's rural property for "AGRI",
// the point-of-sale queue, supplier information, sections and certificates.
void SeedComercial(db::Connection& c, const std::string& user) {
  // The same two helpers as in SeedPreferencias, declared again because they capture the
  // connection of this call. Several prefixes below already hold the sequence call and the client
  // code, so a row lists just the remaining columns.
  auto sql = [&c](const std::string& s) { c.Execute(s); };
  auto varios = [&](const std::string& inicio, std::initializer_list<const char*> linhas) {
    for (const char* l : linhas) sql(inicio + l + ")");
  };
  // Replaces the '0' that SeedClientes wrote to CONTROLA_DEPENDENTE, so this function must run
  // after it. Dependants are seeded further down for client 33.
  sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_DEPENDENTE = '1', CLIENTE_FORNECEDOR = '1'");
  // Classifiers; type 901 (standard tables) sells through retail, or cash-and-carry when self-service.
  varios("INSERT INTO TALVO_VEN.CANAL_VENDAS (ID_CANAL_VENDAS, DESCRICAO) VALUES (", {"1, 'VAREJO'", "2, 'ATACAREJO'"});
  // Completes type 901, which SeedPreferencias inserted. Run before that function, the update
  // would match no row and raise no error, and the type would be left without channel and details.
  sql("UPDATE TALVO_FIN.TIPO_CLIENTE SET ID_CANAL_VENDAS = 1, DETALHES = 'TABELAS DA REDE NO TIPO DE CLIENTE'"
      " WHERE SEQUENCIAL_TIPO_CLIENTE = 901");
  sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO, ID_CANAL_VENDAS,"
      " UTILIZA_TABELA_PRECO_PADRAO, DETALHES) VALUES (902, 22, 'MERCEARIA DE BAIRRO', 1, 0, 'TABELAS PRÓPRIAS')");
  // The exception for self-service: type 901 normally has channel 1, but together with service
  // type 1 it has channel 2. Client 6 combines the two, which is why it is given ID_CANAL_VENDAS 2
  // below.
  sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE_CANAL (SEQUENCIAL_TIPO_CLIENTE, ID_TIPO_ATENDIMENTO, ID_CANAL_VENDAS)"
      " VALUES (901, 1, 2)");
  varios("INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO (ID_TIPO_ATENDIMENTO, DESCRICAO) VALUES (",
         {"1, 'AUTOSSERVIÇO'", "2, 'BALCÃO'"});
  varios("INSERT INTO TALVO_FIN.CLIENTE_METRAGEM (ID_CLIENTE_METRAGEM, DESCRICAO) VALUES (",
         {"1, 'ATÉ 100 M²'", "2, 'DE 101 A 500 M²'", "3, 'ACIMA DE 500 M²'"});
  varios("INSERT INTO TALVO_FIN.CLIENTE_FUNCIONARIOS (ID_CLIENTE_FUNCIONARIOS, DESCRICAO) VALUES (",
         {"1, 'ATÉ 5'", "2, 'DE 6 A 20'", "3, 'MAIS DE 20'"});
  varios("INSERT INTO TALVO_FIN.CLIENTE_NIVEIS (ID_CLIENTE_NIVEIS, DESCRICAO) VALUES (", {"1, 'A'", "2, 'B'", "3, 'C'"});
  varios("INSERT INTO TALVO_FIN.CLIENTE_TAMANHO (ID_CLIENTE_TAMANHO, DESCRICAO) VALUES (",
         {"1, 'PEQUENO'", "2, 'MÉDIO'", "3, 'GRANDE'"});
  varios("INSERT INTO TALVO_VEN.PUBLICO_VENDAS (ID_PUBLICO_VENDAS, DESCRICAO) VALUES (",
         {"1, 'FAMÍLIAS'", "2, 'RESTAURANTES'"});
  // Combinations of service type, floor area, staff, level and tray packing. The two clients
  // classified below each match one of them: client 6 has 1, 3, 3, 1, 1, which is item 2, and
  // client 1 has 2, 1, 1, 2, 0, which is item 3. Keep them in step when a combination changes.
  varios("INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO_ITEM (ID_TIPO_ATENDIMENTO_ITEM, ID_TIPO_ATENDIMENTO,"
         " ID_CLIENTE_METRAGEM, ID_CLIENTE_FUNCIONARIOS, ID_CLIENTE_NIVEIS, BANDEJADO) VALUES (",
         {"1, 1, 2, 2, 1, 1", "2, 1, 3, 3, 1, 1", "3, 2, 1, 1, 2, 0"});
  // Only the service data are set here; client 6 already has type 901 from SeedPreferencias, and
  // its channel 2 follows from the exception for self-service above.
  sql("UPDATE TALVO_FIN.CLIENTE SET ID_TIPO_ATENDIMENTO = 1, ID_CLIENTE_METRAGEM = 3, ID_CLIENTE_FUNCIONARIOS = 3,"
      " ID_CLIENTE_NIVEIS = 1, BANDEJADO = 1, ID_CANAL_VENDAS = 2, ID_CLIENTE_TAMANHO = 3, ID_PUBLICO_VENDAS = 1"
      " WHERE CODIGO_CLIENTE = 6");
  // Client 1 moves to type 902, whose clients use their own price tables. That fits the two tables
  // SeedPreferencias linked to it by hand. Its channel 1 is the plain one of the type, as no
  // exception exists for type 902.
  sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_TIPO_CLIENTE = 902, ID_TIPO_ATENDIMENTO = 2, ID_CLIENTE_METRAGEM = 1,"
      " ID_CLIENTE_FUNCIONARIOS = 1, ID_CLIENTE_NIVEIS = 2, BANDEJADO = 0, ID_CANAL_VENDAS = 1, ID_CLIENTE_TAMANHO = 1,"
      " ID_PUBLICO_VENDAS = 1 WHERE CODIGO_CLIENTE = 1");

  // Agents 24 and 25 serve the regions 501-503 the orders give the clients;
  // 25 is blocked, and client 1 once had 25 (the link excluded a month ago).
  for (int agente : {24, 25})
    for (int r : {501, 502, 503})
      c.ExecuteWith("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA,"
                    " CODIGO_REPRESENTANTE) VALUES (TALVO_FIN.SQ_REGIAO_REPRESENTANTE.NEXTVAL, :r, :a)",
                    {{"r", r}, {"a", agente}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE (ID_HISTORICO_BLOQUEIO, CODIGO_REPRESENTANTE, TIPO,"
                " DATA, MOTIVO, USUARIO) VALUES (1, 25, 'B', TRUNC(SYSDATE) - 20, 'CONTRATO SUSPENSO', UPPER(:u))",
                {{"u", user}});
  // A visit link between a client and an agent. The three day fields are pieces of SQL, either a
  // number or the word NULL, and are pasted into the statement, so an empty string there would
  // break it.
  struct Vinculo {
    int cliente, agente;
    const char* periodicidade;
    const char* dia1;
    const char* dia2;
    const char* diaMes;
    bool excluido;
  } vinculos[] = {{1, 24, "B", "2", "5", "NULL", false}, {1, 25, "S", "3", "NULL", "NULL", true},
                  {5, 24, "M", "NULL", "NULL", "10", false}, {6, 24, "S", "4", "NULL", "NULL", false}};
  // The tail of the statement and the parameter list both depend on `excluido`: just the excluded
  // link names :u. The two conditions must change together, or :u is left without a value. The
  // client code also serves as the visit sequence.
  for (const auto& v : vinculos)
    c.ExecuteWith(std::string("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,"
                              " CODIGO_REPRESENTANTE, PERIODICIDADE_VISITA, ROTA_VISITA, SEQUENCIA_VISITA, MEDIA_COMPRA,"
                              " LIMITE_PEDIDO, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA, DATA_EXCLUSAO, USUARIO_EXCLUSAO)"
                              " VALUES (TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, :c, :a, :p, 12, :c, 18500, 40000, ") +
                      v.dia1 + ", " + v.dia2 + ", " + v.diaMes + ", " +
                      (v.excluido ? "TRUNC(SYSDATE) - 30, UPPER(:u))" : "NULL, NULL)"),
                  v.excluido ? db::Params{{"c", v.cliente}, {"a", v.agente}, {"p", v.periodicidade}, {"u", user}}
                             : db::Params{{"c", v.cliente}, {"a", v.agente}, {"p", v.periodicidade}});

  // Occurrences of client 1: bureau consultations, a tax-authority lookup with its reply.
  varios("INSERT INTO TALVO_FIN.MOTIVO_OCORRENCIA_SCPC_BV (CODIGO_MOTIVO_OCORRENCIA, DESCRICAO_MOTIVO_OCORRENCIA) VALUES (",
         {"1, 'REGISTRO DE DÉBITO'", "2, 'CHEQUE SEM FUNDOS'"});
  // The reply describes client 1 with its own data: the CNPJ digits and the state registration are
  // those of entity 1 in kEntidades. If that entity changes, this text has to follow.
  const std::string xml =
      "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"
      "<UF>MS</UF><CNPJ>12007919000196</CNPJ><infCad><IE>281001375</IE><cSit>1</cSit>"
      "<xNome>SUPERMERCADO BOA COMPRA LTDA</xNome></infCad></infCons></retConsCad>";
  // An occurrence of client 1, dated `dias` days ago. The type "Z" is the one that carries a reply
  // file, and motivo refers to the reasons inserted above, with 0 for no reason.
  struct Ocorrencia {
    int dias;
    const char* tipo;
    int motivo;
    const char* historico;
  } ocorrencias[] = {{60, "E", 0, "CONSULTA SERASA SEM RESTRIÇÕES"},
                     {15, "B", 1, "REGISTRO DE DÉBITO DE OUTRO FORNECEDOR, JÁ QUITADO"},
                     {2, "Z", 0, "CONTRIBUINTE HABILITADO NA SEFAZ-MS"},
                     {1, "O", 0, "CLIENTE SOLICITOU VISITA DO VENDEDOR ÀS TERÇAS"}};
  for (const auto& o : ocorrencias) {
    // The reply is stored twice for this type, as text and as bytes, along with a file name. The
    // other types keep the three columns NULL, so a reader has to be ready for occurrences without
    // a file.
    const bool sefaz = std::string(o.tipo) == "Z";
    c.ExecuteWith("INSERT INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA,"
                  " TIPO_OCORRENCIA, HISTORICO, USUARIO, BV_MOTIVO_OCORRENCIA, NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA)"
                  " VALUES (TALVO_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, 1, SYSDATE - :d, :t, 0, :h, UPPER(:u), :m, :n, :a, :b)",
                  {{"d", o.dias},
                   {"t", o.tipo},
                   {"h", o.historico},
                   {"u", user},
                   {"m", o.motivo},
                   {"n", sefaz ? db::Value("consulta-cadastro-sefaz.xml") : db::Value()},
                   {"a", sefaz ? db::Value(xml) : db::Value()},
                   {"b", sefaz ? db::Value(db::Blob(xml.begin(), xml.end())) : db::Value()}});
  }
  // A block and its release, oldest first. Client 1 was blocked 90 days ago and released 85 days
  // ago, so the history has entries while its latest one is a release.
  struct Bloqueio {
    int dias;
    const char* tipo;
    const char* motivo;
  } bloqueios[] = {{90, "B", "TÍTULO VENCIDO HÁ MAIS DE 30 DIAS"}, {85, "D", "TÍTULO QUITADO"}};
  for (const auto& b : bloqueios)
    c.ExecuteWith("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE,"
                  " USUARIO, TIPO_MOTIVO) VALUES (TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE - :d, :m, :t, 1,"
                  " UPPER(:u), 1)",
                  {{"d", b.dias}, {"m", b.motivo}, {"t", b.tipo}, {"u", user}});

  // Client 5 (Mercado Central) is the head office of the network of clients 5, 6 and 7.
  sql("UPDATE TALVO_FIN.CLIENTE SET CGC_MATRIZ = (SELECT CGC FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 5)"
      " WHERE CODIGO_CLIENTE IN (5, 6, 7)");
  // Dependants of client 33 (a person) and contacts of client 1.
  varios("INSERT INTO TALVO_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, DATA_NASCIMENTO, SEXO,"
         " GRAU_PARENTESCO, RG, CPF, INATIVO) VALUES (TALVO_FIN.SQ_DEPENDENTES.NEXTVAL, 33, ",
         {"'PEDRO LOPES VIEIRA', TRUNC(SYSDATE) - 4000, 'M', 1, '1234567', '529.982.247-25', 0",
          "'CARLA LOPES VIEIRA', TRUNC(SYSDATE) - 12000, 'F', 7, '7654321', NULL, 0",
          "'JOÃO LOPES', TRUNC(SYSDATE) - 25000, 'M', 2, NULL, NULL, 1"});
  // The prefix already contains the key and client 1, so a row starts with the name. The phone of
  // the second contact is the one SeedRegistry computes for entity 1.
  varios("INSERT INTO TALVO_FIN.CLIENTE_CONTATO (ID_CLIENTE_CONTATO, CODIGO_CLIENTE, NOME, TELEFONE, E_MAIL,"
         " DATA_ANIVERSARIO) VALUES (TALVO_FIN.SQ_CLIENTE_CONTATO.NEXTVAL, 1, ",
         {"'MARCOS (COMPRADOR)', '(67) 99911-2233', 'compras@boacompra.com.br', TRUNC(SYSDATE) - 14000",
          "'SANDRA (FINANCEIRO)', '(67) 3321-1037', 'financeiro@boacompra.com.br', TRUNC(SYSDATE) - 16000"});

  // A tenant's property of client 40 for company 2 ("AGRI"): collection point, lease, crops, plots.
  varios("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES (",
         {"'HA', 'HECTARE'", "'SC', 'SACA 60 KG'", "'KG', 'QUILOGRAMA'"});
  // Adds the state only when it is missing, since another step may have inserted it already.
  // Selecting from DUAL gives one row or none, so a repeated state causes no duplicate.
  sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME) SELECT 'MS', 'Mato Grosso do Sul' FROM DUAL"
      " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTADO WHERE UF = 'MS')");
  varios("INSERT INTO TALVO_AGR.POSTO_COLETA (ID_POSTO_COLETA, CODIGO_POSTO_COLETA, NOME_POSTO) VALUES (",
         {"1, 10, 'POSTO AQUIDAUANA'", "2, 20, 'POSTO SIDROLÂNDIA'"});
  // A variety belongs to one crop: variety 1 to crop 1 and variety 2 to crop 2. The crops and
  // plots below name both numbers and have to keep these pairs.
  varios("INSERT INTO TALVO_AGR.VARIEDADE (ID_VARIEDADE, CODIGO_VARIEDADE, DESCRICAO, ID_CULTURA) VALUES (",
         {"1, 101, 'BRS 1010 IPRO', 1", "2, 201, 'AG 8480 PRO', 2"});
  // Within one statement Oracle gives NEXTVAL and CURRVAL the same number, so key and property
  // code agree. The inserts that follow find this property through CURRVAL, which holds for the
  // current session only: they must use the same connection, and no other property may be drawn
  // before the plots are in. The total area of 1200 is the 400 owned plus the 800 leased.
  sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, CODIGO_PROPRIEDADE_RURAL, NOME, CIDADE,"
      " UF, CEP, ENDERECO, FONE, INSCRICAO_ESTADUAL, CARTORIO, CIDADE_CARTORIO, UF_CARTORIO, AREA_TOTAL, UNIDADE_AREA,"
      " AREA_PROPRIA, AREA_ARRENDADA, PRODUTIVIDADE, UNIDADE_PRODUTIVIDADE, AGRONOMO, FONE_AGRONOMO, PLANTIO_DIRETO,"
      " NIVEL_TECNOLOGICO, POSSUI_AGRICULTURA_PRECISAO, NOME_GRUPO, TIPO_POSSE, ID_POSTO_COLETA)"
      " VALUES (TALVO_AGR.SQ_PROPRIEDADE_RURAL.NEXTVAL, 40, TALVO_AGR.SQ_PROPRIEDADE_RURAL.CURRVAL, 'FAZENDA SANTA RITA',"
      " 'Aquidauana', 'MS', '79200-000', 'RODOVIA BR-262 KM 480', '(67) 3241-5500', '281054800',"
      " 'CARTÓRIO DO 1º OFÍCIO', 'Aquidauana', 'MS', 1200, 'HA', 400, 800, 62, 'SC', 'RENATO AGUIAR',"
      " '(67) 99922-1100', 1, 'ALTO', 0, 'GRUPO SANTA RITA', 'A', 1)");
  // The lease uses two sequences: a new number for itself and the current one for the property.
  // Its due date is counted from today, 30 months ahead, so the contract is still running whenever
  // the database is built.
  sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL_ARRENDAT (ID_PROPRIEDADE_RURAL_ARRENDAT, ID_PROPRIEDADE_RURAL,"
      " VALIDADE_CONTRATO, DATA_VENCIMENTO, NUMERO_REGISTRO, NOME_PROPRIETARIO_ARRENDATARIO, VALOR_CUSTO_CONTRATO)"
      " VALUES (TALVO_AGR.SQ_PROPRIEDADE_RURAL_ARRENDAT.NEXTVAL, TALVO_AGR.SQ_PROPRIEDADE_RURAL.CURRVAL, 36,"
      " ADD_MONTHS(TRUNC(SYSDATE), 30), 'R-2231', 'HERDEIROS DE JOSÉ MACHADO', 480000)");
  sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL_MATRICULA (ID_PROPRIEDADE_RURAL_MATRICULA, ID_PROPRIEDADE_RURAL,"
      " NUMERO_MATRICULA, AREA_PLANTADA, AREA_TOTAL) VALUES (TALVO_AGR.SQ_PROPRIEDADE_RURAL_MATRICULA.NEXTVAL,"
      " TALVO_AGR.SQ_PROPRIEDADE_RURAL.CURRVAL, '12.345', 900, 1200)");
  // The prefix opens the VALUES parenthesis and fills the two keys. The partners' shares of 60 and
  // 40 make up the whole capital.
  varios("INSERT INTO TALVO_AGR.SOCIO (ID_SOCIO, ID_PROPRIEDADE_RURAL, NOME, DOCUMENTO, PERCENTUAL_CAPITAL) VALUES"
         " (TALVO_AGR.SQ_SOCIO.NEXTVAL, TALVO_AGR.SQ_PROPRIEDADE_RURAL.CURRVAL, ",
         {"'RITA MACHADO', '529.982.247-25', 60", "'JORGE MACHADO', '111.444.777-35', 40"});
  varios("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL_CULTURA (ID_PROPRIEDADE_RURAL_CULTURA, ID_PROPRIEDADE_RURAL, ID_CULTURA,"
         " ID_VARIEDADE, SAFRA_SAFRINHA, AREA_PLANTIO, UNIDADE_PLANTIO, PRODUTIVIDADE_ESTIMADA, UNIDADE_PRODUTIVIDADE)"
         " VALUES (TALVO_AGR.SQ_PROPRIEDADE_RURAL_CULTURA.NEXTVAL, TALVO_AGR.SQ_PROPRIEDADE_RURAL.CURRVAL, ",
         {"1, 1, 1, 800, 'HA', 62, 'SC'", "2, 2, 0, 500, 'HA', 140, 'SC'"});
  // The plots swap crops between seasons: the first goes from crop 2 to crop 1 and the second from
  // 1 to 2. Each crop is followed by its own variety, so the numbers come in equal pairs.
  varios("INSERT INTO TALVO_AGR.TALHAO (ID_TALHAO, ID_PROPRIEDADE_RURAL, NOME, AREA, UNIDADE_AREA, ID_CULTURA_ANTERIOR,"
         " ID_VARIEDADE_ANTERIOR, ID_CULTURA_ATUAL, ID_VARIEDADE_ATUAL, COORDENADA_GEO_REFERENCIADA) VALUES"
         " (TALVO_AGR.SQ_TALHAO.NEXTVAL, TALVO_AGR.SQ_PROPRIEDADE_RURAL.CURRVAL, ",
         {"'TALHÃO 01 - SEDE', 300, 'HA', 2, 2, 1, 1, '-20.4697, -55.7870'",
          "'TALHÃO 02 - RIO', 500, 'HA', 1, 1, 2, 2, '-20.4812, -55.8011'"});

  // Point of sale: company 1 runs it; client 2 integrated, client 3 still pending.
  sql("INSERT INTO TALVO_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA) VALUES (1)");
  // Names the client table as a base for export, under id 1. The export rows below point to that
  // id and carry the client code as text in CHAVE.
  sql("INSERT INTO TALVO_PDV.TABELA_BASE (ID_TABELA_BASE, TABLE_OWNER_VELMORRA, TABLE_NAME_VELMORRA)"
      " VALUES (1, 'TALVO_FIN', 'CLIENTE')");
  // The client code doubles as the key of the export row and of its point-of-sale row, which works
  // as long as just one base table is exported here. Client 2 gets "I" and client 3 gets "P", so
  // both states can be seen.
  for (int cliente : {2, 3}) {
    c.ExecuteWith("INSERT INTO TALVO_PDV.TABELA_EXPORTAR (ID_TABELA_EXPORTAR, ID_TABELA_BASE, CHAVE) VALUES (:i, 1, :k)",
                  {{"i", cliente}, {"k", std::to_string(cliente)}});
    c.ExecuteWith("INSERT INTO TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA (ID_TABELA_EXPORTAR_PONTO_VENDA, ID_TABELA_EXPORTAR,"
                  " SITUACAO_INTEGRACAO) VALUES (:i, :i, :s)",
                  {{"i", cliente}, {"s", cliente == 2 ? "I" : "P"}});
  }
  // Marks the same two clients as exported in their own rows. The list has to match the loop
  // above, otherwise a queue entry and its client would disagree.
  sql("UPDATE TALVO_FIN.CLIENTE SET EXPORTAR_MODULO_PDV = 1, DESCONTO_VENDA_ECF = 2.5 WHERE CODIGO_CLIENTE IN (2, 3)");

  // What suppliers record about client 1 (a restricted classification), sections and certificates.
  varios("INSERT INTO TALVO_FIN.TIPO_INFORMACAO (ID_TIPO_INFORMACAO, DESCRICAO, RESTRICAO_VALOR) VALUES (",
         {"1, 'CÓDIGO DO CLIENTE NO FORNECEDOR', 0", "2, 'CLASSIFICAÇÃO DE CRÉDITO', 1"});
  // Only information type 2 restricts its values, so only it has a list. The rows of
  // CLIENTE_FORNECEDOR below follow that: type 1 holds a free code, and type 2 holds 'A' or 'B'
  // from this list.
  varios("INSERT INTO TALVO_FIN.TIPO_INFORMACAO_VALOR (ID_TIPO_INFORMACAO, VALOR, DESCRICAO) VALUES (",
         {"2, 'A', 'PREFERENCIAL'", "2, 'B', 'REGULAR'", "2, 'C', 'RESTRITO'"});
  varios("INSERT INTO TALVO_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR,"
         " ID_TIPO_INFORMACAO, VALOR) VALUES (TALVO_FIN.SQ_CLIENTE_FORNECEDOR.NEXTVAL, 1, ",
         {"11, 1, 'BC-00731'", "11, 2, 'A'", "12, 2, 'B'"});
  // The section keys are used by the rows that follow, each of which joins a section, a client and
  // a price table. Client 1 has one table per section: 901 in the first and 902 in the second.
  varios("INSERT INTO TALVO_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (",
         {"1, 'AÇOUGUE'", "2, 'FRIOS E LATICÍNIOS'"});
  varios("INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE,"
         " SEQUENCIAL_TABELA_PRECO) VALUES (TALVO_VEN.SQ_SECAO_COMERCIAL_CLIENTE.NEXTVAL, ",
         // head office 5 of the store network buys for its stores through the butcher's section too
         {"1, 1, 901", "2, 1, 902", "1, 5, 901"});
  varios("INSERT INTO TALVO_FIN.CLIENTE_CND (ID_CLIENTE_CND, CODIGO_CLIENTE, NUMERO, PROTOCOLO, DATA_VALIDADE) VALUES"
         " (TALVO_FIN.SQ_CLIENTE_CND.NEXTVAL, 1, ",
         {"'CND 0412/2025', 'PRT-88213', TRUNC(SYSDATE) - 40", "'CND 1187/2026', 'PRT-99102', TRUNC(SYSDATE) + 50"});
}

}  // namespace

// Fills the base tables first (roles, countries, e-mail kinds, towns), then walks kEntidades to
// store each entity with its phone and roles, and afterwards gives the demo user its rights and
// adds pre-registrations and a change log. The three helpers come last because they update clients
// this function inserts. Plain inserts with fixed keys make it a step for tables that do not hold
// these rows yet; a second run would meet the same keys.
void SeedRegistry(db::Connection& c, const std::string& user) {
  // The registry reads 55 as Brazil; postal codes come from the local table.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55, MASCARA_CNPJ = '00.000.000/0000-00;1;_',"
            " MASCARA_CPF = '000.000.000-00;1;_', UTILIZA_WEBSERVICE_CEP = 0, UTILIZA_TELEMARKETING = 0,"
            " OBRIGATORIEDADE_TELEFONE = 0, VALIDAR_CNPJ_CPF = 1, VALIDAR_INSCRICAO_ESTADUAL = 1,"
            " UTILIZA_CONTROLE_CNPJ_TEMP = 0, NOMENCLATURA_REGISTRO_EXTERIOR = 'RUC',"
            " EXTERIOR_NOMENCLATURA_FISICA = 'CI', ENTIDADE_INICIO_VALIDA_EMAIL = TRUNC(SYSDATE) - 365");
  // Key and code are the same number, so the codes in Entidade::papeis can be written directly as
  // ID_TIPO_ENTIDADE. Code 8 is not used, which is why the codes cannot be taken from a running
  // count.
  for (const auto& [codigo, nome] : kPapeis)
    c.ExecuteWith("INSERT INTO TALVO_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO, ATIVADO)"
                  " VALUES (:i, :i, :d, 1)",
                  {{"i", codigo}, {"d", nome}});
  // The keys 1 and 2 are what the entity insert below uses: 2 for a party abroad and 1 for the
  // others. CODIGO_PAIS 55 is the value that the settings name as the company's own country.
  c.Execute("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO, CODIGO_BACEN) VALUES (1, 55, 'Brasil', 1058)");
  c.Execute("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO, CODIGO_BACEN) VALUES (2, 5860, 'Paraguai', 5860)");
  for (const auto& k : kTiposEmail)
    c.ExecuteWith("INSERT INTO TALVO_VEN.TIPO_EMAIL (CODIGO, DESCRICAO) VALUES (:c, :d)", {{"c", k[0]}, {"d", k[1]}});
  // Each town is stored with the postal code that leads to it. The neighbourhood is 'Centro', as
  // in the entity rows, so looking up an entity's postal code returns the address it already has.
  for (const auto& k : kCidades) {
    c.ExecuteWith("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:i, :i, :n, :u, :m)",
                  {{"i", k.id}, {"n", k.nome}, {"u", k.uf}, {"m", k.ibge}});
    c.ExecuteWith("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES (:c, :l, 'Centro', :i)",
                  {{"c", k.cep}, {"l", k.logradouro}, {"i", k.id}});
  }

  // Running keys for the rows hung on the entities. Staff begins at 100, clear of the small
  // numbers such as the 2 of the second user below; with the present table, entity 20 gets 100 and
  // entities 21 to 23 get 101 to 103.
  int relacionamento = 1, telefone = 1, email = 1, funcionario = 100;
  for (const Entidade& e : kEntidades) {
    const bool exterior = std::string(e.tipo) == "E";
    // Stays null when no town has the id, which is the case for the party abroad with its 0.
    const Cidade* cidade = nullptr;
    for (const auto& k : kCidades)
      if (k.id == e.idCidade) cidade = &k;
    // The foreign address is tested first, so the null pointer is not read for it. An entity of
    // another kind must therefore name a town that exists in kCidades.
    const std::string endereco = exterior ? "Avenida Mariscal López" : cidade->logradouro;
    // Derived from the id so that the numbers differ: entity 1 gets 1000 + 37 and ends in 1037,
    // the number that the change log and a contact of client 1 repeat. With four digits after the
    // prefix, this works for ids up to 243.
    const std::string fone = exterior ? "595 21 600 100" : "(67) 3321-" + std::to_string(1000 + e.id * 37);
    // Most columns are derived from the id or the kind. Entity 30, for example, has house number
    // 305, was registered 400 - 270 = 130 days ago, counts as SIMPLES_NACIONAL because 30 is
    // divisible by 3, and, being inactive, carries a blocking date and user. Columns that do not
    // apply are bound as NULL and not as empty text.
    c.ExecuteWith(
        "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO,"
        " NUMERO_RG, CEP, ENDERECO, NUMERO, COMPLEMENTO_ENDERECO, BAIRRO, CIDADE, UF, ID_PAIS, FONE, E_MAIL, APROVACAO,"
        " ATIVA, DATA_CADASTRO, USUARIO, SIMPLES_NACIONAL, DOCUMENTO_TEMPORARIO, NAO_CONTRIBUINTE_ICMS, PARTE_RELACIONADA,"
        " REGIME_ESPECIAL, DATA_NASCIMENTO, DATA_BLOQUEIO_DESBLOQUEIO, USUARIO_BLOQUEIO_DESBLOQUEIO)"
        " VALUES (:id, :id, :nome, :fantasia, :tipo, :doc, :ie, :rg, :cep, :endereco, :numero, :complemento, 'Centro',"
        " :cidade, :uf, :pais, :fone, :email, 'S', :ativa, TRUNC(SYSDATE) - :dias, UPPER(:usuario), :simples, 0, 0, 0, 0,"
        " :nascimento, :bloqueio, :quem)",
        {{"id", e.id},
         {"nome", e.nome},
         {"fantasia", e.fantasia[0] ? db::Value(e.fantasia) : db::Value()},
         {"tipo", e.tipo},
         {"doc", exterior ? std::to_string(e.id) : std::string(e.documento)},
         {"ie", e.inscricao},
         {"rg", std::string(e.tipo) == "F" ? db::Value(std::to_string(1200000 + e.id * 311)) : db::Value()},
         {"cep", e.cep},
         {"endereco", endereco},
         {"numero", std::to_string(e.id * 10 + 5)},
         {"complemento", exterior ? db::Value("Edificio Mburucuyá, piso 3") : db::Value()},
         {"cidade", e.cidade},
         {"uf", e.uf},
         {"pais", exterior ? 2 : 1},
         {"fone", fone},
         {"email", "contato@" + Dominio(e) + ".com.br"},
         {"ativa", e.ativa},
         {"dias", 400 - e.id * 9},
         {"usuario", user},
         {"simples", e.id % 3 == 0 ? 1 : 0},
         {"nascimento", std::string(e.tipo) == "F" ? db::Value(25000.0 + e.id * 113) : db::Value()},
         {"bloqueio", e.ativa ? db::Value() : db::Value(45000.0)},
         {"quem", e.ativa ? db::Value() : db::Value("GERENTE")}});
    // Turns the blocking date bound in the insert into a day relative to today. The change log
    // below records the same event for entity 30, also 20 days ago, so the two dates have to be
    // kept together.
    if (e.ativa == 0)
      c.Execute("UPDATE TALVO_VEN.ENTIDADE SET DATA_BLOQUEIO_DESBLOQUEIO = SYSDATE - 20 WHERE ID_ENTIDADE = " + std::to_string(e.id));
    c.ExecuteWith("INSERT INTO TALVO_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, TIPO_TELEFONE, DDI, DDD,"
                  " NUMERO_TELEFONE) VALUES (:t, :e, 'PR', 55, 67, :n)",
                  {{"t", telefone++}, {"e", e.id}, {"n", 33210000 + e.id * 37}});
    // An entity may have several roles and gets one link and one role row for each, in the order
    // listed. Entities 31 and 32 have an empty list: they are stored with a phone but get no role.
    for (int papel : e.papeis) {
      c.ExecuteWith("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
                    " VALUES (:r, :e, :t)",
                    {{"r", relacionamento++}, {"e", e.id}, {"t", papel}});
      // One set of values serves the inserts of roles 1 to 5, and each statement names just those
      // it needs; the rancher's uses three. The trade name falls back to the full name here,
      // unlike in the entity row, and a town id of 0 becomes NULL.
      const db::Params p = {{"e", e.id},          {"tipo", e.tipo},  {"doc", exterior ? std::to_string(e.id) : std::string(e.documento)},
                            {"ie", e.inscricao},  {"nome", e.nome},  {"fantasia", e.fantasia[0] ? e.fantasia : e.nome},
                            {"cep", e.cep},       {"endereco", endereco}, {"numero", std::to_string(e.id * 10 + 5)},
                            {"cidade", e.cidade}, {"uf", e.uf},      {"fone", fone},
                            {"idCidade", e.idCidade ? db::Value(e.idCidade) : db::Value()},
                            {"email", "contato@" + Dominio(e) + ".com.br"}};
      switch (papel) {
        // The entity id is also the client code, so the helpers can speak of client 1 or 6 and
        // mean the entity of that number. SeedClientes later fills the columns left out here.
        case 1:
          c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,"
                        " RAZAO_SOCIAL, NOME_FANTAZIA, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, E_MAIL, FONE, CODIGO_CIDADE,"
                        " TIPO_TROCA, ORIGEM, DATA_CADASTRO) VALUES (:e, :e, :tipo, :doc, :ie, :nome, :fantasia, :cep,"
                        " :endereco, :numero, 'Centro', :cidade, :uf, :email, :fone, :idCidade, 'ND', 'C', SYSDATE - 300)",
                        p);
          // A client gets one address for invoices and one for finance, the only entities to get
          // them in this loop. The finance address matters later: SeedEntidadesClientes passes
          // over a client that already has one.
          for (const char* tipo : {"FA", "FI"})
            c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"
                          " VALUES (:i, :e, :t, :m)",
                          {{"i", email++}, {"e", e.id}, {"t", tipo},
                           {"m", std::string(std::string(tipo) == "FA" ? "nfe@" : "financeiro@") + Dominio(e) + ".com.br"}});
          break;
        case 2:
          c.ExecuteWith("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, TIPO_PESSOA, CGC_CPF,"
                        " INSCRICAO_ESTADUAL_RG, RAZAO_SOCIAL, NOME_FANTASIA, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF,"
                        " E_MAIL, FONE) VALUES (:e, :e, :tipo, :doc, :ie, :nome, :fantasia, :cep, :endereco, :numero,"
                        " 'Centro', :cidade, :uf, :email, :fone)",
                        p);
          break;
        case 3:
          c.ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,"
                        " RAZAO_SOCIAL, NOME_FANTASIA, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, E_MAIL, FONE)"
                        " VALUES (:e, :e, :tipo, :doc, :ie, :nome, :fantasia, :cep, :endereco, :numero, 'Centro', :cidade,"
                        " :uf, :email, :fone)",
                        p);
          break;
        case 4:
          c.ExecuteWith("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO,"
                        " NUMERO, BAIRRO, CIDADE, CEP, UF, CGC, INSCRICAO_ESTADUAL, TELEFONE) VALUES (:e, :e, :nome,"
                        " :endereco, :numero, 'Centro', :cidade, :cep, :uf, :doc, :ie, :fone)",
                        p);
          break;
        case 5:
          c.ExecuteWith("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, NOME) VALUES (:e, :e, :doc, :nome)", p);
          break;
        // Commission type 1 and settlement type 1 are given to the adviser here, while the rows
        // that describe them are inserted after the loop.
        case 6:
          c.ExecuteWith("INSERT INTO TALVO_PEC.ASSESSOR_PECUARIO (ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO,"
                        " ID_TIPO_FECHAMENTO_COMISSAO) VALUES (:e, :e, 1, 1)",
                        p);
          break;
        // Employees and third parties share one table and differ in TIPO, 'PR' for role 7 and 'TR'
        // for role 10. The staff key comes from its own counter and not from the entity id, so
        // later updates find these people through ID_ENTIDADE.
        case 7:
        case 10:
          c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO,"
                        " DATA_NASCIMENTO, SITUACAO) VALUES (:f, :f, :nome, :e, :t, 27000 + :e * 101, 'A')",
                        {{"f", funcionario++}, {"nome", e.nome}, {"e", e.id}, {"t", papel == 7 ? "PR" : "TR"}});
          break;
        // The admission date shifts with the entity id, so members differ: entity 17 joined 683
        // days ago and entity 26 joined 674 days ago.
        case 9:
          c.ExecuteWith("INSERT INTO TALVO_COOP.COOPERADO (ID_COOPERADO, CODIGO_COOPERADO, ID_ENTIDADE, NUMERO_MATRICULA,"
                        " DATA_ADMISSAO, FORMA_PAGAMENTO, TIPO_PESSOA, TIPO_CARRETO, FORNECEDOR_NAO_COOPERADO)"
                        " VALUES (:e, :e, :e, :m, TRUNC(SYSDATE) - 700 + :e, 'C', 'F', 'C', 0)",
                        {{"e", e.id}, {"m", "COOP-" + std::to_string(e.id)}});
          break;
        // A role without a table of its own would simply keep its link to the entity. A new role
        // code therefore needs a case here if it is to have details.
        default: break;
      }
    }
  }
  // The livestock advisers' commission and settlement types; one member is paid by deposit at the
  // cooperative's bank (the finance demo registers bank 756), with its register book and quota.
  c.Execute("INSERT INTO TALVO_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (1, 'Por cabeça comprada')");
  c.Execute("INSERT INTO TALVO_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (2, 'Percentual sobre a compra')");
  c.Execute("INSERT INTO TALVO_FIN.TIPO_FECHAMENTO_COMISSAO (ID_TIPO_FECHAMENTO_COMISSAO, DESCRICAO) VALUES (1, 'Mensal')");
  c.Execute("INSERT INTO TALVO_FIN.TIPO_FECHAMENTO_COMISSAO (ID_TIPO_FECHAMENTO_COMISSAO, DESCRICAO) VALUES (2, 'Quinzenal')");
  // Changes the member made from entity 26 from payment form 'C' to 'B' and fills the bank data
  // that go with it. It runs after the loop because the row has to exist.
  c.Execute("UPDATE TALVO_COOP.COOPERADO SET FORMA_PAGAMENTO = 'B', CODIGO_BANCO = 756, CODIGO_AGENCIA = '4340',"
            " AGENCIA = 'Aquidauana', CONTA_CORRENTE = '10452-7', FAVORECIDO = 'Sebastião Ferreira Gomes',"
            " NUMERO_LIVRO = '3', NUMERO_FOLHA = '41', VALOR_COTA_CAPITAL_SOCIAL = 2500 WHERE ID_ENTIDADE = 26");

  // A former employee: dismissed, so the role cannot be removed any more.
  c.Execute("UPDATE TALVO_RH.FUNCIONARIO SET DATA_DEMISSAO = TRUNC(SYSDATE) - 90, SITUACAO = 'D' WHERE ID_ENTIDADE = 23");

  // The demo user registers every role and holds every registry right.
  c.ExecuteWith("INSERT INTO TALVO_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, UPPER(:u))", {{"u", user}});
  // The rights are numbered in the order of kPapeis, 1 to 9, since the role codes skip 8. A role
  // added to that table gets its right here without further change.
  int item = 1;
  for (const auto& [codigo, nome] : kPapeis)
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SETUP_ENTIDADE (ID_ITEM_SETUP_ENTIDADE, ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE,"
                  " PERMISSAO_CADASTRO, PERMISSAO_APROVACAO, PERMISSAO_FULL, ALTERA_CPF_CNPJ) VALUES (:i, 1, :t, 1, 1, 1, 1)",
                  {{"i", item++}, {"t", codigo}});
  // Only updates: the staff record with this user name must already be there. The staff rows
  // inserted by the loop above have no USERNAME, so they are not touched. When nothing matches,
  // the statement does nothing and raises no error.
  c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EFETIVAR_PRE_CAD_ENTID = 1, PERMITE_BLOQUEAR_ENTIDADE = 1,"
                " PERMITE_DESBLOQUEAR_ENTIDADE = 1, PERMITE_INCLUIR_AGENTE = 1, ID_ENTIDADE = 21"
                " WHERE USERNAME = UPPER(:u)",
                {{"u", user}});
  // A second user with the queue of pre-registrations of its own, but without registry rights.
  c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, TIPO, SITUACAO)"
            " VALUES (2, 2, 'Vendedor externo', 'VENDEDOR1', 'PR', 'A')");

  // Pending pre-registrations of two users, and one already cancelled.
  struct Pre {
    // A pre-registration waiting for approval ("P") or cancelled ("C"). The keys are typed in, not
    // drawn from a sequence, and the house number is derived from them: row 3 gets "300".
    int id;
    const char* usuario;  // nullptr: the demo user
    const char* nome;
    const char* documento;
    const char* cidade;
    const char* situacao;
    int dias;
  } pre[] = {
      {1, nullptr, "Mercearia Vila Nova Ltda", "23.456.789/0002-76", "Campo Grande", "P", 2},
      {2, nullptr, "Bar e Restaurante Beira Rio ME", "34.567.890/0002-10", "Corumbá", "P", 1},
      {3, "VENDEDOR1", "Açougue Primavera Ltda", "45.678.912/0001-55", "Dourados", "P", 3},
      {4, "VENDEDOR1", "Supermercado Estrela do Sul Ltda", "56.789.123/0001-08", "Ponta Porã", "P", 0},
      {5, "VENDEDOR1", "Cantina Italiana Nonna Ltda", "67.891.234/0001-47", "Campo Grande", "C", 12},
  };
  // Rows 1 and 2 have no user name and so fall to the demo user, and the other three belong to
  // VENDEDOR1, which gives each user a queue of its own. The cancellation date and reason are
  // filled for "C" alone, which is row 5, and stay NULL for the pending ones.
  for (const auto& p : pre)
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO,"
                  " RAZAO_SOCIAL, CEP, ENDERECO, ENDERECO_NUMERO, ENDERECO_BAIRRO, CIDADE, UF, FONE, SITUACAO,"
                  " USUARIO_CRIACAO, DATA_CADASTRO, DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO) VALUES (:i, 'J', :d, 'ISENTO',"
                  " :n, '79002-000', 'Rua 14 de Julho', :num, 'Centro', :c, 'MS', '(67) 3325-1000', :s, UPPER(:u),"
                  " SYSDATE - :dias, :dc, :m)",
                  {{"i", p.id}, {"d", p.documento}, {"n", p.nome}, {"num", std::to_string(p.id * 100)}, {"c", p.cidade},
                   {"s", p.situacao}, {"u", p.usuario ? p.usuario : user}, {"dias", p.dias},
                   {"dc", std::string(p.situacao) == "C" ? db::Value(45000.0) : db::Value()},
                   {"m", std::string(p.situacao) == "C" ? db::Value("Cliente já cadastrado com outro CNPJ") : db::Value()}});

  // A few days of the change log.
  struct Log {
    // One changed field of one row. The new values repeat what the seed really stored, such as the
    // phone of entity 1, the street of entity 2 or e-mail row 1, so the last log entry agrees with
    // the data. Keep that when either side changes.
    const char* tabela;
    int chave;
    const char* campo;
    const char* antes;
    const char* depois;
    int dias;
  } log[] = {
      {"TALVO_VEN.ENTIDADE", 1, "FONE", "(67) 3321-1000", "(67) 3321-1037", 6},
      {"TALVO_VEN.ENTIDADE", 2, "ENDERECO", "Rua Hayel Bon Faker", "Av. Marcelino Pires", 5},
      {"TALVO_VEN.ENTIDADE", 30, "ATIVA", "1", "0", 20},
      {"TALVO_FIN.CLIENTE", 4, "E_MAIL", "compras@gaucha.com.br", "contato@gaucha.com.br", 3},
      {"TALVO_VEN.ENTIDADE_EMAIL", 1, "EMAIL", "nf@boacompra.com.br", "nfe@boacompra.com.br", 2},
      {"TALVO_VEN.ENTIDADE", 6, "NOME", "Rede Atacadista Serra Verde Ltda", "Rede Atacadista Serra Verde S/A", 1},
  };
  // Counts the log rows to move each a little further back in time: the first becomes 6.01 days
  // ago and the last 1.06. One hundredth of a day is 14.4 minutes, so two changes logged on the
  // same day would still have distinct times in a fixed order.
  int n = 1;
  for (const auto& l : log)
    c.ExecuteWith("INSERT INTO TALVO.PARAMETRO_LOG (ID_PARAMETRO_LOG, NOME_TABELA, CHAVE_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL, OPERACAO,"
                  " USUARIO, DATA_ALTERACAO) VALUES (TALVO.SQ_PARAMETRO_LOG.NEXTVAL, :t, :k, :c, :a, :d, 'U', UPPER(:u), SYSDATE - :dias)",
                  {{"t", l.tabela}, {"k", std::to_string(l.chave)}, {"c", l.campo}, {"a", l.antes}, {"d", l.depois},
                   {"u", user}, {"dias", l.dias + 0.01 * n++}});
  // The order of the three calls is binding. SeedPreferencias updates the parameter rows that
  // SeedClientes inserts, and SeedComercial changes client type 901 from SeedPreferencias and
  // refers to the crops of SeedClientes. The last two also overwrite client columns and a setting
  // written earlier.
  SeedClientes(c, user);
  SeedPreferencias(c);
  SeedComercial(c, user);
}

// Every client an order or an invoice of the demo names gets a registry entity
// made from its own row (name, kind, document, town), as the registry keeps
// them: the billing run and the document texts read the client through it.
void SeedEntidadesClientes(db::Connection& c) {
  // The entities a seed made for its clients under the client's own code and document.
  c.Execute("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = CODIGO_CLIENTE WHERE ID_ENTIDADE IS NULL AND EXISTS (SELECT 1 "
            "FROM TALVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = TALVO_FIN.CLIENTE.CODIGO_CLIENTE AND "
            "E.CPF_CNPJ = TALVO.SO_NUMERO(TALVO_FIN.CLIENTE.CGC))");
  // The clients are gathered into a list first, and the block around the query ends the statement
  // before the loop starts. The loop writes to ID_ENTIDADE, the very column the query filters on,
  // so it does not work on rows that are still being read.
  std::vector<int64_t> clientes;
  {
    auto st = c.Prepare(
        "SELECT C.CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE C WHERE C.ID_ENTIDADE IS NULL AND (EXISTS (SELECT 1 FROM "
        "TALVO_VEN.PEDIDO P WHERE P.CODIGO_CLIENTE = C.CODIGO_CLIENTE) OR EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA "
        "NS WHERE NS.CODIGO_CLIENTE = C.CODIGO_CLIENTE)) ORDER BY C.CODIGO_CLIENTE");
    while (st.Step()) clientes.push_back(st.Column(0).AsInteger());
  }
  // Whoever is left here has no entity after the match by code and document above, and is named by
  // at least one order or outgoing invoice. Clients that neither names are left without an entity.
  for (int64_t cliente : clientes) {
    // The number is kept in a variable because two statements need it: the new entity and the
    // client that will point to it. Here the entity's id need not equal the client code, unlike
    // for the clients of SeedRegistry.
    const int64_t entidade = c.NextVal("TALVO_VEN.SQ_ENTIDADE");
    // Missing data get a substitute so that the entity is complete enough to read: a client 812
    // without a name becomes 'Cliente 812', and one without a kind counts as a company, 'J'. Town
    // and state are copied as they are and may stay NULL.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, ATIVA) "
                  "SELECT :e, NVL(C.RAZAO_SOCIAL, 'Cliente ' || C.CODIGO_CLIENTE), NVL(C.TIPO_PESSOA, 'J'), "
                  "TALVO.SO_NUMERO(C.CGC), C.CIDADE, C.UF, 1 FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :c",
                  {{"e", entidade}, {"c", cliente}});
    // Links the client to its new entity. It also takes the client out of the query above, so
    // running this function again does not create a second entity for it.
    c.ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = :e WHERE CODIGO_CLIENTE = :c",
                  {{"e", entidade}, {"c", cliente}});
  }
  // A client whose open titles a company that e-mails its slips collects by slip has a financial
  // address, as every demo client has: without it the send of its notes' slips ends in a failure.
  std::vector<int64_t> semEndereco;
  {
    // Runs after the loop above, so clients that have just received an entity are included. A
    // title counts when it is not settled, its species is of type 'CO' and its company has
    // ENVIAR_EMAIL_BOLETO set to 1. DISTINCT reduces a client with many such titles to one line,
    // which prevents duplicate addresses.
    auto st = c.Prepare(
        "SELECT DISTINCT C.ID_ENTIDADE FROM TALVO_FIN.TITULO_RECEBER T"
        "  JOIN TALVO_FIN.PARAMETROS FP ON FP.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND FP.ENVIAR_EMAIL_BOLETO = 1"
        "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'"
        "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE T.DATA_BAIXA IS NULL AND C.ID_ENTIDADE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM"
        "       TALVO_VEN.ENTIDADE_EMAIL M WHERE M.ID_ENTIDADE = C.ID_ENTIDADE AND M.TIPO_MAIL = 'FI')"
        " ORDER BY 1");
    while (st.Step()) semEndereco.push_back(st.Column(0).AsInteger());
  }
  // The key is the highest one in the table plus one, read anew for each insert, so a row sees the
  // one added just before it. The maximum returns a single row even for an empty table, where NVL
  // makes the first key 1. The entity id inside the address keeps the addresses apart.
  for (int64_t entidade : semEndereco)
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                  "SELECT NVL(MAX(ID_ENTIDADE_EMAIL), 0) + 1, :e, 'FI', :m FROM TALVO_VEN.ENTIDADE_EMAIL",
                  {{"e", entidade}, {"m", "financeiro" + std::to_string(entidade) + "@cliente.com.br"}});
}

}  // namespace database::demo
